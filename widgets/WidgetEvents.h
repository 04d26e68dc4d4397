#pragma once
// Labels and panels of the terminal act as touch targets; these attach click, double-click and
// focus handlers to any widget without subclassing it.

#include <QWidget>
#include <functional>
#include <initializer_list>

namespace kt {

// A press and a release of the left button inside `w`, handled once: the press and the release
// do not reach the panels around `w`, and a release off `w` is no click.
void OnClick(QWidget* w, std::function<void()> handler);
void OnDoubleClick(QWidget* w, std::function<void()> handler);
void OnFocusIn(QWidget* w, std::function<void()> handler);
// A panel and the labels on it as one touch target, each with the click rule of OnClick: the
// innermost control pressed takes the click, so the panel beneath never runs the handler again.
void OnTouch(std::initializer_list<QWidget*> targets, const std::function<void()>& handler);

}  // namespace kt
