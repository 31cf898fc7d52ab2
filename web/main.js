// The page's script: the core started, the benches built, and the page's other parts set up in
// the order their elements and listeners go in, before the first picture.
import { setUpAids } from "./aids.js";
import { loadCore } from "./core.js";
import { setUpDrag } from "./drag.js";
import { setUpLanguages } from "./lang.js";
import { setUpMenu } from "./menu.js";
import { makePage } from "./page.js";
import { setUpPredict } from "./predict.js";
import { setUpViewZoom } from "./viewzoom.js";
import { setUpWorksheet } from "./worksheet.js";

loadCore().then((core) => {
  const page = makePage(core);
  setUpLanguages(page);
  const aids = setUpAids(page);
  // The menu and the drag are set up before the parts they ask about, which reach them only
  // once the page runs.
  setUpMenu(page, { aids, predict: () => predict, worksheet: () => worksheet,
                    grabbing: () => drag.grabbing() });
  const drag = setUpDrag(page, () => predict);
  setUpViewZoom(page, drag);
  const worksheet = setUpWorksheet(page);
  const predict = setUpPredict(page);
  page.start();
});
