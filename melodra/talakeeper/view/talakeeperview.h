#pragma once

#include "melodra/talakeeper/beatgrid.h"
#include "melodra/talakeeper/talashape.h"

#include <QWidget>

namespace melodra::talakeeper::view {

// The tala keeper: the cycle's angas in a row, each aksharam with its stroke (a laghu's clap and
// finger counts, a drutam's clap and wave, an anudrutam's clap), the aksharam that sounds lit,
// its beat number large, the nadai's sub-beats as dots and the avartanam count.
class TalaKeeperView : public QWidget {
    Q_OBJECT
  public:
    explicit TalaKeeperView(QWidget* parent = nullptr);

    void setShape(TalaShape shape);
    void setPosition(TalaPosition position);

    const TalaShape& shape() const { return shape_; }
    const TalaPosition& position() const { return position_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TalaShape shape_;
    TalaPosition position_;
};

} // namespace melodra::talakeeper::view
