#pragma once

#include "core/optics/predict.h"

#include <QFrame>
#include <QWidget>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The predicted arrow as a control: focused, the arrow keys move its tip by core::predictStep,
// with Ctrl by core::predictFineStep.
class PredictArrow : public QFrame {
    Q_OBJECT
public:
    explicit PredictArrow(QWidget* parent = nullptr);
    QSize sizeHint() const override;

signals:
    void nudged(int dx, int dy);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// A lens window's prediction panel, a small tool window of its own beside the window: the
// hint, the predicted arrow, the words of the image, "Ukázat" and the feedback, and the
// practice series' lines and buttons. It only shows and reports: the window decides what each
// control holds (LensForm::syncPanel).
class PredictPanel : public QWidget {
    Q_OBJECT
public:
    explicit PredictPanel(QWidget* form);

    // The words picked now; setWords shows words without reporting them.
    core::ImageWords words() const;
    void setWords(const core::ImageWords& words);
    // The fixed texts in the program's language now.
    void retranslate();
    // As large as the window's zoom.
    void setZoom(double zoom);
    // Beside the window, right of it, or left where the screen has no room; over the right end
    // of its picture, where the hidden panel of values would be, where neither side has room.
    void placeBeside(const QWidget* form, const QRect& picture);
    // The focus on the first control that takes it now: the arrow while there is a prediction
    // to make, else what comes next.
    void focusFirst();

    QLabel* hint = nullptr;
    QLabel* taskLine = nullptr;   // "Úloha 2 z 5"
    QLabel* seriesLine = nullptr; // "Série 12345"
    PredictArrow* arrow = nullptr;
    std::array<QRadioButton*, 3> sizes{};        // zvětšený, zmenšený, stejně velký
    std::array<QRadioButton*, 2> orientations{}; // převrácený, vzpřímený
    std::array<QRadioButton*, 2> realities{};    // skutečný, neskutečný
    QCheckBox* noImage = nullptr;
    QPushButton* showButton = nullptr;
    QLabel* feedback = nullptr;
    QLabel* result = nullptr; // the series' score
    QPushButton* next = nullptr;
    QPushButton* again = nullptr;
    QPushButton* stop = nullptr;

signals:
    // The user picked a word or ticked "obraz neexistuje".
    void wordsPicked();

protected:
    // Enter anywhere but on another button is "Ukázat", as in a dialog.
    void keyPressEvent(QKeyEvent* event) override;
    // Activated with the focus on a control that has gone (the button that led to another
    // window's task): on the first that is there.
    bool event(QEvent* event) override;

private:
    QLabel* groupLabels_[3]{};
    QWidget* groups_[3]{};
    QButtonGroup* buttonGroups_[3]{};
};
