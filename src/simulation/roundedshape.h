#pragma once

#include <QWidget>

// The piston face and its rod: a grey rounded rectangle with a black border.
class RoundedShape : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
