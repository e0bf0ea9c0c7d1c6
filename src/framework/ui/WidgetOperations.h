#pragma once

#include <string_view>

namespace Framework {

class UIFormLogic;

/// Connects every widget of a form that names a form operation (a button's "onClick", a
/// toggle's or slider's "onValueChanged", a control button's "onDown", "onPressed" and
/// "onUp") to the logic's operation of that name; the widget's object is the sender. The
/// name is looked up at each call, so a later registration still counts, but a name the
/// logic does not have when the form is built is logged as an error here, once. Inactive
/// widgets are bound too. Returns the number of bindings made.
int BindWidgetOperations(UIFormLogic& logic, std::string_view assetName);

}  // namespace Framework
