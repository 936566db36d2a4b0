#pragma once
// What the interpreter drives, and its only way to the executor: the three commands, the edge
// test and where the executor stands. A window's lesson implements it with what a press of
// the button does, so a program step does exactly that; the headless runner implements it on
// a bare field.
#include <QPoint>

#include "field/heading.h"

namespace interp {

class Executor {
 public:
  virtual ~Executor() = default;
  virtual void step() = 0;             // "шаг"
  virtual void turn() = 0;             // "поворот"
  virtual void jump() = 0;             // "прыжок"
  virtual bool edgeAhead() const = 0;  // "впереди край"
  // Where the executor stands (the pen, in pixels) and which way it faces.
  virtual QPoint penPos() const = 0;
  virtual field::Heading heading() const = 0;
};

}  // namespace interp
