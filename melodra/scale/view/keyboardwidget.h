#pragma once

#include "melodra/scale/keyboard.h"

#include <QWidget>
#include <vector>

namespace melodra::scale::view {

// The picture's font as aapicdatainit measures it.
class WidgetLabelMetrics : public LabelMetrics {
  public:
    explicit WidgetLabelMetrics(const QWidget& widget) : widget(widget) {}
    int textWidth(const std::string& text) const override;
    int textHeight() const override;
    double twipsPerPixel() const override;

  private:
    const QWidget& widget;
};

// The one-octave keyboard picture, drawn by QPainter in logical pixels so that it stays sharp
// at any device pixel ratio, with the note labels that printKBD prints on it.
class KeyboardWidget : public QWidget, public KeyboardPicture {
  public:
    explicit KeyboardWidget(QWidget* parent = nullptr);

    void clear() override;
    void print(const std::string& text, const LabelPlace& place, LabelColour colour) override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    struct Label {
        QString text;
        LabelPlace place;
        LabelColour colour;
    };
    std::vector<Label> labels;
};

} // namespace melodra::scale::view
