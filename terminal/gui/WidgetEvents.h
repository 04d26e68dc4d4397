#pragma once
// Labels and panels of the terminal act as touch targets; these attach click, double-click and
// focus handlers to any widget without subclassing it.

#include <QWidget>
#include <functional>
#include <initializer_list>

namespace kt {

void OnClick(QWidget* w, std::function<void()> handler);
void OnDoubleClick(QWidget* w, std::function<void()> handler);
void OnFocusIn(QWidget* w, std::function<void()> handler);
// A panel and the labels on it as one touch target: the handler runs once per touch, whichever
// is touched. The innermost target takes the touch, so the panel beneath never sees it again.
void OnTouch(std::initializer_list<QWidget*> targets, const std::function<void()>& handler);

}  // namespace kt
