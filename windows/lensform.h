#pragma once

#include "core/formats/scenefile.h"
#include "core/formats/worksheet.h"
#include "core/lesson/lesson.h"
#include "core/optics/challenge.h"
#include "core/optics/lens.h"
#include "core/optics/pointer.h"
#include "core/picture/picture.h"
#include "windows/layout.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class PredictPanel;
class QAction;
class QMenu;
class QPrinter;
class QShortcut;

// The program's one lesson, which every window shows; a new one for a new run (the tests').
core::Lesson& lesson();
void newLesson();

// A bench's window: the eighteen controls, whose changes go to the lesson as commands, and the
// picture, panel and menu drawn from what the lesson holds.
class LensForm : public platform::Form, public FormLayout {
    Q_OBJECT
public:
    // The window of the lesson's bench, as the core's form table lays it out.
    LensForm(std::size_t bench, Activation activation);
    ~LensForm() override;

    std::size_t bench() const { return bench_; }
    // The bench's lens as the lesson holds it: its scene, prediction and results.
    const core::Lens& lens() const { return lesson().lens(bench_); }

    // Brings every window up to date with what a command of the lesson changed.
    static void apply(core::Notice notice);

    // Handlers. Each control's change goes to the lesson, which runs the lens handler (the
    // core's table of controls) and draws the picture anew.
    void FormActivate();
    virtual void BitBtn1Click() = 0;
    virtual void BitBtn2Click() = 0;

    // The full redraw of the current scene.
    void kresby();
    // The picture in words, as a screen reader reads it.
    QString popis();

    // What the controls hold now.
    core::Controls controls() const;
    // The drawing calls of the last redraw, as shown.
    const core::Picture& picture() const { return lesson().picture(bench_); }

    // Lesson material (windows/lesson.cpp).
    // The scene the window shows, as a scene file holds it, with the aids drawn over it.
    core::SceneFile scene() const;
    // The teaching aids are one setting of the lesson: each window with a picture draws it
    // again, and every menu's check marks show them.
    static void setAids(const core::Aids& aids);
    const core::Aids& aids() const { return lesson().aids(); }
    // The language of every text, chosen by the user: from now on Qt's own texts and every lens
    // window (titles, captions, what a screen reader says, menus, pictures) are in it, and the
    // panel's numbers have its decimal separator. False, and nothing changed, for a code the
    // program has not.
    static bool chooseLanguage(std::string_view code);
    // The window's texts in the program's language now; its picture drawn again in it. Nothing
    // else changes: the scene, the zoom and the aids stay.
    void retranslate();
    // "Zadat scénu…": a scene typed as numbers in a modal dialog, set as a drag in the picture
    // sets it.
    void typeScene();
    // Sets the scroll bars and boxes to the scene, each through its own handler (one whose
    // control already holds the value is run directly), so that the picture is the one
    // vireska-render draws for it; the file's aids become those of both windows (none when it
    // has none). A scene for the other lens goes to that lens's window.
    void openScene(const core::SceneFile& file, const std::string& comment = {});
    // Reads a scene file and opens it. A file that cannot be read or is not a good scene
    // changes nothing and is reported in one box naming the problem and its line.
    bool openSceneFile(const QString& path);
    // The same by the name's bytes, as the command line gives them in whatever encoding; with
    // `predict`, the scene opens as a prediction whatever the file says.
    bool openSceneFile(const QByteArray& path, bool predict = false);
    // Opens the file once the window has first become active (the program's start-up).
    void openSceneFileWhenActive(const QByteArray& path, bool predict = false) {
        pendingScene_ = path;
        pendingPredict_ = predict;
    }
    // Starts a practice series from the seed once the window is first active (after a scene
    // file asked for at start-up), as a lesson gives every pupil the same tasks.
    void startChallengeWhenActive(std::uint32_t seed) { pendingSeed_ = seed; }
    // Each writes the file whole or not at all; a failure is reported in a box.
    bool saveSceneFile(const QString& path);
    enum class PictureFormat { Png, Svg, Pdf };
    bool savePicture(const QString& path, PictureFormat format);
    bool printPicture(QPrinter& printer);
    // Where a save dialog starts: the folder last saved to while the program runs (pictures
    // and scenes each their own; at first the user's Pictures or Documents folder), and a name
    // from the window's lens and scene, e.g. spojka-300-155-400.png. Scenes have "vireska".
    QString suggestedSavePath(const QString& suffix) const;
    // The folder of a path just saved to, where the next dialog of its kind starts; an empty
    // path forgets both folders.
    static void rememberSaveFolder(const QString& path);
    // The drawing calls of the current picture with its aids, drawn afresh.
    std::vector<core::Op> pictureOps() const;
    // The picture's context menu (right button; Menu or Shift+F10 anywhere in the window),
    // made when first asked for.
    QMenu* contextMenu();

    // Prediction mode, "Předpověď" (windows/prediction.cpp). On: the picture hides the rays,
    // the image, the panel and the values, the boxes that show them are disabled (their ticks
    // kept), and the prediction panel stands beside the window. Off: all as before.
    void setPredicting(bool on);
    bool predicting() const { return lens().prediction.on; }
    const core::Prediction& prediction() const { return lens().prediction; }
    // The window's prediction panel; null until the mode is first turned on.
    PredictPanel* predictPanel() const { return panel_; }
    // "Ukázat": the whole construction, and how the prediction compares with it.
    void showPrediction();
    // "Procvičování": a series of tasks from the seed, each in the window of its lens, the
    // diverging one opened as "Rozptylka" opens it. While it runs, the scroll bars, the drags
    // of the object and F, and the menu's scenes are disabled. Ending it ends the prediction
    // mode of both windows.
    static void startChallenge(std::uint32_t seed);
    static void stopChallenge();
    // The series under way; null when none.
    static const core::Challenge* challenge();
    // "Pracovní list…": the dialog, and the PDF it saves, whole or not at all.
    void openWorksheet();
    bool saveWorksheet(const QString& path, const core::Worksheet& sheet);
    // The first comment line of the scene file last opened in this window, while the window
    // still shows that file's scene; empty otherwise.
    const std::string& sceneComment() const { return lesson().comment(bench_); }

signals:
    // A new picture was drawn and handed to the picture control.
    void redrawn();

protected:
    // A new zoom: the picture drawn again at its device resolution.
    void zoomChanged() override;
    // The prediction panel follows the window: shown and hidden with it, moved with it.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Dragging the object and the focal point in the picture (lensdrag.cpp).
    void wirePointer();
    void showPicture(); // the lesson's picture of the bench, on the screen
    void wireMenu();
    void translateTitle();
    // What changed, in this window: its controls, what can be used, picture, panel and menu.
    void follow(const core::Notice& notice);
    // The controls set to what the lesson holds, without running anything.
    void syncControls();
    void syncEnabled();
    // The windows shown as the lesson's open bench asks: the main one alone, or another one
    // shown modally over it.
    static void showOpenBench();
    // The scroll bars moved as a drag moves them: position, size, focal point, each through its
    // own change.
    void moveBars(const core::Controls& to);
    void chooseAndSavePicture(PictureFormat format);
    void chooseAndPrint();
    void chooseAndSaveScene();
    void chooseAndOpenScene();
    // What an item of the picture's menu does here: the lesson's own, or a dialog or file.
    void menuChosen(const core::MenuItem& item);
    // The menu's texts, check marks and enabled items as the lesson has them now.
    void syncMenu();

    // Prediction mode (prediction.cpp).
    // The panel's controls and lines as the prediction and the series are now.
    void syncPanel();
    void nudgePrediction(int dx, int dy);
    void makePanel();
    void placePanel();
    // Each window's panel shown while its mode is on, its window is shown and no other window
    // is modal over it; `hiding` is a window on its way out.
    static void showPanels(const LensForm* hiding = nullptr);
    // A series' task set in its window, that window shown and its panel given the keys.
    static void toTask(const core::Notice& notice);
    // Whether the task on in a series is this window's.
    bool hasTask() const { return lesson().hasTask(bench_); }
    // Every lens window, so that a setting of the whole program reaches each of them.
    static std::vector<LensForm*>& lensForms();

    std::size_t bench_;
    core::Grab grab_ = core::Grab::None;
    QMenu* menu_ = nullptr;
    // The menu's actions in the order of the lesson's items, depth first; null for separators.
    std::vector<QAction*> menuActions_;
    QByteArray pendingScene_;
    bool pendingPredict_ = false;
    std::optional<std::uint32_t> pendingSeed_;
    PredictPanel* panel_ = nullptr;
    QShortcut* toPanel_ = nullptr; // F6, while the mode is on
    bool tipHeld_ = false;         // the predicted arrow is being dragged
};
