#pragma once
// Labels and panels of the terminal act as touch targets; these attach click, double-click and
// focus handlers to any widget without subclassing it.

#include <QWidget>
#include <functional>

namespace kt {

// A press and a release of the left button inside `w`, handled once: the press and the release
// do not reach the panels around `w`, and a release off `w` is no click.
void OnClick(QWidget* w, std::function<void()> handler);
void OnDoubleClick(QWidget* w, std::function<void()> handler);
void OnFocusIn(QWidget* w, std::function<void()> handler);

}  // namespace kt
