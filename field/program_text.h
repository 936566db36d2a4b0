#pragma once
// The program text as the recording and the replays see it: the editor's lines.
// The main window backs it with its editor; the runner and the tests with a vector.
#include <string>
#include <vector>

namespace field {

class ProgramText {
 public:
  virtual ~ProgramText() = default;
  // Lines of the text; an empty line after the final line break does not count.
  virtual int count() const = 0;
  virtual std::string line(int index) const = 0;
  virtual void setLine(int index, const std::string& text) = 0;
  virtual void append(const std::string& text) = 0;
  virtual void remove(int index) = 0;
  virtual void clear() = 0;
  // The text becomes lines, as clear() and an append() of each would leave it; an editor
  // makes it one change rather than one per line.
  virtual void replaceAll(const std::vector<std::string>& lines) {
    clear();
    for (const std::string& l : lines) append(l);
  }
  // Whether line(index) had to replace characters with no Windows-1251 form by "?". Text
  // that is Windows-1251 already never does.
  virtual bool lostCharacters(int /*index*/) const { return false; }
};

class VectorText : public ProgramText {
 public:
  VectorText() = default;
  explicit VectorText(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  int count() const override { return static_cast<int>(lines_.size()); }
  std::string line(int index) const override { return lines_.at(static_cast<std::size_t>(index)); }
  void setLine(int index, const std::string& text) override {
    lines_.at(static_cast<std::size_t>(index)) = text;
  }
  void append(const std::string& text) override { lines_.push_back(text); }
  void remove(int index) override { lines_.erase(lines_.begin() + index); }
  void clear() override { lines_.clear(); }

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

// Overwrites the last line with word and appends "конец" (Windows-1251 words).
void recordCommand(ProgramText& text, const std::string& word);

}  // namespace field
