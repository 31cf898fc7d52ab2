#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace core {

// Every text a user reads, in one table at the end of this file: the controls, the picture's
// panel, the picture in words, the ready-made cases, what is wrong with a scene file or link,
// the windows' menus, dialogs and message boxes, the program's help and the page. Each row is a
// short stable key and the text in each language; there is one language, Czech.
//
// Parts filled in when the text is used are %1 to %9: a percent sign and one digit, in any
// order, each number from 1 up used at least once. A percent sign not followed by 1-9 is itself.

struct TextRow {
    std::string_view key;
    std::string_view cs;
};

// A key of the table. Made from a string literal it is looked up when compiled, so that a key
// missing from the table does not compile.
class TextKey {
public:
    consteval TextKey(const char* key);
    // A key known only when the program runs (the page asks by name), if the table has it.
    static std::optional<TextKey> find(std::string_view key);
    constexpr std::size_t row() const { return row_; }

private:
    constexpr explicit TextKey(std::size_t row) : row_(row) {}
    std::size_t row_;
};

// The text of the key in the program's language. A NUL follows it, for what takes C strings.
std::string_view text(TextKey key);

// The language's code (ISO 639-1), as Qt's own translations are named by it.
std::string_view languageCode();

// The pattern with %1, %2, ... replaced by the arguments, in one pass: what an argument brings
// is not looked at again.
std::string substitute(std::string_view pattern, std::initializer_list<std::string_view> args);

// How many parts the text has to fill in: the highest number after a percent sign, or -1 when a
// number below it is missing.
constexpr int placeholderCount(std::string_view text);

// A key whose text has exactly N parts to fill in, checked when compiled.
template <std::size_t N> class FormatKey : public TextKey {
public:
    consteval FormatKey(const char* key);
};

namespace texts_detail {
inline std::string_view argument(std::string_view s) {
    return s;
}
inline std::string argument(std::integral auto n) {
    return std::to_string(n);
}
} // namespace texts_detail

// The key's text with its parts filled in: strings, or whole numbers in decimal.
template <class... Args>
std::string formatText(std::type_identity_t<FormatKey<sizeof...(Args)>> key, const Args&... args) {
    return substitute(text(key), {std::string_view(texts_detail::argument(args))...});
}

// The table. A language of its own adds a column, and text() picks the column.
inline constexpr TextRow textTable[] = {
    // The program.
    {"app.title", "Vireska"},
    {"app.usage", "Použití: vireska [--help | --version] [--lang KÓD] [--challenge ČÍSLO]\n"
                  "                [[--predict] SCÉNA.vireska]\n"
                  "\n"
                  "Vireska ukazuje na optické lavici, jak spojka a rozptylka zobrazují\n"
                  "předmět. Ovládá se v okně programu; jiné argumenty nebere v úvahu.\n"
                  "\n"
                  "  SCÉNA              otevře po spuštění scénu uloženou v souboru .vireska\n"
                  "  --predict          otevře scénu jako předpověď, obraz skrytý až do „Ukázat“\n"
                  "  --lang KÓD         spustí program v jazyce KÓD (%1);\n"
                  "                     také --lang=KÓD\n"
                  "  --challenge ČÍSLO  spustí procvičování série ČÍSLO (0–4294967295);\n"
                  "                     také --challenge=ČÍSLO\n"
                  "  --help             vypíše tuto nápovědu a skončí\n"
                  "  --version          vypíše verzi programu a skončí\n"},
    {"app.cannotWriteOutput", "nelze zapisovat na standardní výstup"},
    {"app.repeatedOption", "volba %1 je uvedena podruhé"},
    {"app.predictNeedsScene",
     "volba --predict patří k souboru scény (vireska --predict SCÉNA.vireska)"},
    {"error.outOfMemory", "Programu došla paměť. Poslední akce nebyla dokončena."},
    {"error.internal", "V programu nastala chyba. Poslední akce nebyla dokončena."},
    {"quoted", "„%1“"},

    // The language: its own name, as the menus list it, and its decimal separator, used once the
    // language is chosen.
    {"language.name", "Čeština"},
    {"language.separator", ","},
    {"language.unknown", "neznámý jazyk %1 (povoleno: %2)"},
    {"menu.language", "Jazyk"},

    // The windows and their controls; name: what a screen reader calls the control.
    {"window.converging", "Zobrazení spojkou"},
    {"window.diverging", "Zobrazení rozptylkou"},
    {"control.size", "velikost objektu:"},
    {"control.size.name", "velikost objektu"},
    {"control.size.description", "Výška předmětu nad optickou osou."},
    {"control.position", "poloha objektu:"},
    {"control.position.name", "poloha objektu"},
    {"control.position.description", "Vzdálenost předmětu od čočky."},
    {"control.focus", "ohnisko:"},
    {"control.focus.name", "ohnisko"},
    {"control.focus.description", "Poloha ohniska na straně předmětu, a tím ohnisková vzdálenost."},
    {"control.info", "info"},
    {"control.info.description", "Zobrazí popis obrazu a vzdálenosti a, a`, f a zvětšení Z."},
    {"control.credit", "Quendrix 2008"},
    {"control.rays", "Význačné paprsky:"},
    {"control.parallel", "rovnoběžný"},
    {"control.parallel.description", "Zobrazí paprsek rovnoběžný s optickou osou."},
    {"control.central", "jdoucí středem"},
    {"control.central.description", "Zobrazí paprsek jdoucí středem čočky."},
    {"control.focal", "jdoucí ohniskem"},
    {"control.focal.description", "Zobrazí paprsek jdoucí ohniskem."},
    {"control.image", "zobrazit obraz"},
    {"control.image.description", "Zobrazí obraz předmětu."},
    {"control.toDiverging", "Rozptylka"},
    {"control.toDiverging.description", "Otevře zobrazení rozptylkou."},
    {"control.toConverging", "Spojka"},
    {"control.toConverging.description", "Vrátí se k zobrazení spojkou."},
    {"control.quit", "Konec"},
    {"control.quit.description", "Ukončí program."},

    // The picture: the focal points and the info panel.
    {"picture.focus", "F"},
    {"picture.imageFocus", "F´"},
    {"panel.heading", "Obraz je:"},
    {"panel.reduced", "zmenšený"},
    {"panel.sameSize", "stejně velký"},
    {"panel.enlarged", "zvětšený"},
    {"panel.inverted", "převrácený"},
    {"panel.upright", "vzpřímený"},
    {"panel.real", "skutečný"},
    {"panel.virtual", "neskutečný"},
    {"panel.noImage", "obraz neexistuje"},
    {"panel.a", "a="},
    {"panel.aImage", "a`="},
    {"panel.f", "f="},
    {"panel.z", "Z="},

    // The quantities' symbols where a value is written out, "a = 28 cm".
    {"symbol.a", "a"},
    {"symbol.aImage", "a`"},
    {"symbol.f", "f"},
    {"symbol.y", "y"},
    {"symbol.yImage", "y`"},
    {"symbol.z", "Z"},

    // The teaching aids drawn over the picture.
    {"aids.twoF", "2F"},
    {"aids.twoFImage", "2F´"},
    {"aids.rulerUnit", "cm"},
    {"aids.cm", "%1 cm"},
    {"aids.px", "%1 px"},
    {"aids.y", "y="},
    {"aids.yImage", "y`="},
    {"aids.ray1", "1"},
    {"aids.ray2", "2"},
    {"aids.ray3", "3"},

    // The picture in words; each sentence is one text.
    {"describe.converging", "Spojka na optické lavici."},
    {"describe.diverging", "Rozptylka na optické lavici."},
    {"describe.object", "Předmět: šipka vysoká %1 bodů, %2 bodů před čočkou."},
    {"describe.converging.foci", "Ohnisko F %1 bodů před čočkou, ohnisko F´ %2 bodů za ní."},
    {"describe.diverging.foci", "Ohnisko F´ %1 bodů před čočkou, ohnisko F %2 bodů za ní."},
    {"describe.rays", "Paprsky: %1."},
    {"describe.parallel", "rovnoběžný"},
    {"describe.central", "jdoucí středem"},
    {"describe.focal", "jdoucí ohniskem"},
    {"describe.focal.none", "jdoucí ohniskem (předmět stojí v ohnisku, paprsek nevychází)"},
    {"describe.noImage", "Obraz neexistuje."},
    {"describe.image.behind", "Obraz: šipka dolů, %1 bodů za čočkou."},
    {"describe.image.before", "Obraz: šipka nahoru, %1 bodů před čočkou."},
    {"describe.panel", "Obraz je: %1. a=%2, a`=%3, f=%4, Z=%5."},
    {"describe.listSeparator", ", "},

    // The ready-made cases.
    {"case.beyond2f", "Předmět za dvojnásobkem ohniskové vzdálenosti (a > 2f)"},
    {"case.at2f", "Předmět ve dvojnásobku ohniskové vzdálenosti (a = 2f)"},
    {"case.between", "Předmět mezi f a 2f (f < a < 2f)"},
    {"case.atFocus", "Předmět v ohnisku (a = f)"},
    {"case.insideFocus", "Předmět před ohniskem (a < f)"},
    // Diverging (f = 150): each image is upright, virtual and reduced; how much tells them apart.
    {"case.near",
     "Předmět blíž než ohnisko (a < f): obraz vzpřímený, neskutečný, zmenšený jen málo"},
    {"case.far",
     "Předmět daleko za ohniskem (a = 3f): obraz vzpřímený, neskutečný, hodně zmenšený, "
     "blízko ohniska"},
    // The same while a prediction hides the image: the object's place alone.
    {"case.near.predict", "Předmět blíž než ohnisko (a < f)"},
    {"case.far.predict", "Předmět daleko za ohniskem (a = 3f)"},

    // What is wrong with a scene file: "řádek N: " and the problem.
    {"scene.atLine", "řádek %1: %2"},
    {"scene.tooBig", "soubor je příliš velký na scénu (nejvýš %1 KiB)"},
    {"scene.notText", "není to text v kódování UTF-8"},
    {"scene.control", "obsahuje řídicí znak %1"},
    {"scene.notScene", "není to soubor scény Vireska (první řádek má být %1)"},
    {"scene.version", "verze formátu %1 není podporována (jen 1 až %2)"},
    {"scene.noEquals", "chybí „=“ (čeká se klíč = hodnota)"},
    {"scene.unknownKey", "neznámý klíč %1 (povoleno: %2)"},
    {"scene.aidsNeedVersion2", "klíč aids patří do verze 2 (první řádek vireska-scene 2)"},
    {"scene.unknownAid", "neznámá pomůcka %1 v aids (povoleno: 2f, scale, sight, lines)"},
    {"scene.repeatedAid", "pomůcka %1 je v aids dvakrát"},
    {"scene.aidsComma", "aids končí čárkou"},
    {"scene.repeatedKey", "klíč %1 je uveden podruhé (poprvé na řádku %2)"},
    {"scene.missingKey", "chybí klíč %1 (soubor končí na řádku %2)"},
    {"scene.unknownLens", "neznámá čočka %1 (povoleno: converging, diverging)"},
    {"scene.notWhole", "%1 má být celé číslo, ne %2"},
    {"scene.outOfRange", "%1 %2 je mimo rozsah %3–%4 (%5)"},
    {"scene.unknownShow", "neznámá položka %1 v show (povoleno: p1, p2, p3, obraz, info)"},
    {"scene.repeatedShow", "položka %1 je v show dvakrát"},
    {"scene.showComma", "show končí čárkou"},
    {"scene.badPredict", "predict má být 1, ne %1"},

    // What is wrong with a link; the rest as in a scene file.
    {"link.tooLong", "odkaz je příliš dlouhý na scénu"},
    {"link.noEquals", "chybí „=“ u %1 (čeká se klíč=hodnota)"},
    {"link.repeatedKey", "klíč %1 je v odkazu podruhé"},
    {"link.badEscape", "hodnota klíče %1 má chybné kódování %"},
    {"link.controlChar", "hodnota klíče %1 obsahuje řídicí znak"},
    // A link's own keys: the page's zoom, a practice series and where it stands.
    {"link.badChallenge", "challenge %1 není číslo série (povoleno: 0–4294967295)"},
    {"link.needsKey", "klíč %1 platí jen spolu s klíčem %2"},
    {"link.badTask", "task %1 není číslo úlohy (povoleno: 1–%2)"},
    {"link.badAnswers", "answers %1 nesedí k úloze %2 (povoleno: znaky 0 a 1, délka %3 nebo %4)"},
    {"link.badZoom", "zoom %1 není povolen (povoleno: 100, 125, 150, 200, 250, 300)"},

    // The picture's context menu, its dialogs and its messages.
    {"menu.copyPicture", "Kopírovat obrázek"},
    {"menu.savePng", "Uložit obrázek jako PNG…"},
    {"menu.saveSvg", "Uložit obrázek jako SVG…"},
    {"menu.savePdf", "Uložit obrázek jako PDF…"},
    {"menu.print", "Tisknout…"},
    {"menu.openScene", "Otevřít scénu…"},
    {"menu.saveScene", "Uložit scénu…"},
    {"menu.readyCases", "Učebnicové případy"},
    {"menu.startupScene", "Výchozí scéna"},
    {"dialog.savePicture", "Uložit obrázek"},
    {"dialog.print", "Tisk obrázku"},
    {"dialog.saveScene", "Uložit scénu"},
    // The start of the name a save dialog suggests, by the window's lens.
    {"file.nameConverging", "spojka"},
    {"file.nameDiverging", "rozptylka"},
    {"dialog.openScene", "Otevřít scénu"},
    {"filter.png", "Obrázek PNG (*.png)"},
    {"filter.svg", "Obrázek SVG (*.svg)"},
    {"filter.pdf", "Dokument PDF (*.pdf)"},
    {"filter.scene", "Scéna Vireska (*.vireska)"},
    {"filter.all", "Všechny soubory (*)"},
    {"file.missing", "soubor neexistuje"},
    {"file.folder", "je to složka, ne soubor"},
    {"file.notRegular", "není to obyčejný soubor"},
    {"file.cannotRead", "soubor nelze přečíst (%1)"},
    // Beside the system's reason, where a shared (sticky) folder refused to replace a file.
    {"file.othersInShared",
     "soubor patří jinému uživateli; ve sdílené složce ho smí nahradit jen jeho vlastník"},
    {"error.sceneOpen", "Scénu %1 nelze otevřít."},
    {"error.sceneSave", "Scénu nelze uložit do %1."},
    {"error.pictureNotMade", "obrázek se nepodařilo vytvořit"},
    {"error.pictureSave", "Obrázek nelze uložit do %1."},
    {"error.print", "Obrázek se nepodařilo vytisknout."},

    // The teaching aids in the menus, the typed scene and the last scene.
    {"menu.aids", "Pomůcky"},
    {"menu.aid.2f", "Značky 2F a 2F´"},
    {"menu.aid.scale", "Měřítko v centimetrech"},
    {"menu.aid.sight", "Ukazatel obrazu mimo obrázek"},
    {"menu.aid.lines", "Silné čáry pro zadní lavice"},
    {"menu.typeScene", "Zadat scénu…"},
    {"menu.restoreLast", "Obnovit poslední scénu"},
    {"typed.title", "Zadat scénu"},
    {"typed.a", "Vzdálenost předmětu a:"},
    {"typed.f", "Ohnisková vzdálenost f:"},
    {"typed.y", "Výška předmětu y:"},
    {"typed.unit", "Jednotky"},
    {"typed.cm", "v centimetrech"},
    {"typed.px", "v pixelech"},
    {"typed.ok", "Nastavit"},
    {"typed.cancel", "Zrušit"},
    {"typed.nearest", "Nastaví se a = %1, f = %2, y = %3"},
    {"typed.exact", "Nastaví se přesně zadaná scéna."},
    {"typed.notNumber", "%1 není číslo: %2"},
    {"typed.tooLarge", "%1 je příliš velké číslo: %2"},
    {"typed.notPositive", "%1 musí být větší než nula"},
    {"typed.noValue", "%1 chybí"},
    {"typed.convergingF", "ohnisková vzdálenost spojky musí být kladná"},
    {"last.none", "Poslední scéna není uložena."},
    {"last.broken", "Poslední scénu nelze obnovit: %1"},
    {"last.unreadable", "Poslední scénu nelze přečíst ze souboru %1: %2"},
    {"last.cannotSave", "Poslední scénu nelze uložit do %1: %2"},
    {"last.notSettings", "není to soubor nastavení programu"},
    {"last.notSaved", "soubor se nepodařilo zapsat"},
    // What is wrong with the last scene kept by the desktop program.
    {"last.missingKey", "chybí klíč %1"},
    {"last.wrongLens", "v klíči %1 je scéna jiné čočky"},

    // Prediction, practice series and worksheets.
    {"menu.predict", "Předpověď"},
    {"menu.challenge", "Procvičování"},
    {"menu.worksheet", "Pracovní list…"},
    {"predict.title", "Předpověď obrazu"},
    {"predict.hint", "Přetáhněte šedou šipku tam, kde bude obraz, a vyberte, jaký bude."},
    {"predict.arrow", "Předpovězený obraz"},
    {"predict.arrow.description",
     "Šipky posunou vrchol předpovězeného obrazu o 5 mm, s Ctrl o 1 mm."},
    {"predict.size", "Velikost:"},
    {"predict.orientation", "Orientace:"},
    {"predict.reality", "Skutečnost:"},
    {"predict.show", "Ukázat"},
    {"predict.show.description", "Ukáže celou konstrukci a porovná ji s předpovědí."},
    {"predict.notPicked", "nevybráno"},
    {"predict.distance", "Vrchol předpovědi je %1 od vrcholu obrazu."},
    {"predict.outside", "Vrchol obrazu je mimo obrázek, %1 od předpovědi."},
    {"predict.imageExists", "Obraz přitom existuje."},
    {"predict.right", "Správně: %1."},
    {"predict.wrong", "Chybně: %1."},
    {"predict.wrongWord", "%1 (je %2)"},
    {"predict.noImageRight", "Správně: obraz neexistuje, předmět stojí v ohnisku."},
    {"predict.noImageWrong", "Chybně: obraz neexistuje, předmět stojí v ohnisku."},
    {"challenge.task", "Úloha %1 z %2"},
    {"challenge.series", "Série %1"},
    {"challenge.next", "Další úloha"},
    {"challenge.again", "Znovu"},
    {"challenge.stop", "Ukončit procvičování"},
    {"challenge.taskRight", "Úloha je správně."},
    {"challenge.taskWrong", "Úloha je špatně."},
    {"challenge.score", "%1 z %2"},
    {"challenge.result", "Hotovo, správně: %1."},
    {"worksheet.dialog", "Pracovní list"},
    {"worksheet.titleLabel", "Nadpis:"},
    {"worksheet.defaultTitle", "Zobrazení tenkou čočkou"},
    {"worksheet.nameLine", "Řádek pro jméno"},
    {"worksheet.count", "Počet úloh:"},
    {"worksheet.source", "Úlohy:"},
    {"worksheet.cases", "učebnicové případy"},
    {"worksheet.current", "současná scéna a náhodné"},
    {"worksheet.random", "náhodné"},
    {"worksheet.seed", "Semínko:"},
    {"worksheet.badSeed", "Semínko musí být celé číslo od 0 do 4294967295."},
    {"worksheet.save", "Uložit PDF…"},
    {"worksheet.print", "Tisknout…"},
    {"worksheet.name", "Jméno:"},
    {"worksheet.instructions",
     "Do každého obrázku narýsujte tři význačné paprsky a obraz předmětu. Na řádek pod "
     "obrázkem napište, jaký obraz je."},
    {"worksheet.task", "Úloha %1"},
    {"worksheet.converging", "Spojka: a = %1, f = %2, y = %3."},
    {"worksheet.diverging", "Rozptylka: a = %1, f = %2, y = %3."},
    {"worksheet.value", "%1 = %2"},
    {"worksheet.answer", "Obraz je:"},
    {"worksheet.keyTitle", "%1 – řešení"},
    {"dialog.saveWorksheet", "Uložit pracovní list"},
    {"file.nameWorksheet", "pracovni-list"},
    {"error.worksheetSave", "Pracovní list nelze uložit do %1."},

    // The page.
    {"page.close", "Zavřít"},
    {"page.ended", "Program ukončen"},
    {"page.restart", "Spustit znovu"},
    {"page.linkIgnored", "Odkaz nebyl použit (%1), zobrazena výchozí scéna."},
    // The page's menu; its other items are the picture menu's.
    {"page.menu", "Nabídka"},
    // The picture's view zoom: its buttons' names.
    {"page.zoomIn", "Přiblížit obrázek"},
    {"page.zoomOut", "Oddálit obrázek"},
    {"page.zoomFit", "Celý obrázek"},
    {"page.copyLink", "Kopírovat odkaz na lekci"},
    {"page.fullScreen", "Celá obrazovka"},
    {"page.exitFullScreen", "Ukončit celou obrazovku"},
    {"page.pictureCopied", "Obrázek je ve schránce."},
    {"page.noPictureClipboard",
     "Prohlížeč nedovolil vložit obrázek do schránky; uložte jej jako PNG."},
    {"page.linkCopied", "Odkaz na lekci je ve schránce."},
    {"page.copySeriesLink", "Kopírovat odkaz na sérii"},
    {"page.seriesLinkCopied", "Odkaz na sérii je ve schránce."},
    {"page.noLinkClipboard",
     "Prohlížeč nedovolil vložit odkaz do schránky; zkopírujte adresu stránky."},
    {"page.noFullScreen", "Prohlížeč nedovolil celou obrazovku."},
    {"page.sceneNotOpened", "Scénu %1 nelze otevřít: %2"},
    {"page.fileUnreadable", "soubor nelze přečíst"},
};

namespace texts_detail {

consteval std::size_t rowOf(std::string_view key) {
    for (std::size_t i = 0; i < std::size(textTable); ++i)
        if (textTable[i].key == key) return i;
    throw "the table of texts has no such key";
}

} // namespace texts_detail

constexpr int placeholderCount(std::string_view text) {
    unsigned used = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            used |= 1u << (text[i + 1] - '1');
    int n = 0;
    while (used & (1u << n))
        ++n;
    return used >> n ? -1 : n;
}

consteval TextKey::TextKey(const char* key) : row_(texts_detail::rowOf(key)) {}

template <std::size_t N> consteval FormatKey<N>::FormatKey(const char* key) : TextKey(key) {
    if (placeholderCount(textTable[row()].cs) != int(N))
        throw "the text has not as many parts to fill in as there are arguments";
}

} // namespace core
