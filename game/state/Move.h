#pragma once
// One undo record: a pour from one pipe to another (board indexes) of some
// layers; tap marks a move of the tap prop, which puts no layers back.
struct Move {
  int from = 0;
  int to = 0;
  int count = 0;
  bool tap = false;

  Move() = default;
  Move(int from_, int to_, int count_, bool tap_) : from(from_), to(to_), count(count_), tap(tap_) {}
};
