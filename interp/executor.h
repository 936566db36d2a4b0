#pragma once
// What the interpreter drives: the three commands and the edge test. The main window
// implements it with its button click handlers, so a program step does exactly what a
// press of the button does; the headless runner implements it on a bare field.
namespace interp {

class Executor {
 public:
  virtual ~Executor() = default;
  virtual void step() = 0;             // "шаг"
  virtual void turn() = 0;             // "поворот"
  virtual void jump() = 0;             // "прыжок"
  virtual bool edgeAhead() const = 0;  // "впереди край"
};

}  // namespace interp
