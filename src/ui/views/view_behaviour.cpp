/*
 * Reports a view's lifecycle to the log and to the hierarchy manager: the first start adds it,
 * later enablings move the cursor to it, and destruction removes it.
 */
#include "ui/views/view_behaviour.h"

#include "foundation/log/kelvo_logger.h"
#include "ui/views/view_hierarchy_manager.h"

namespace Kelvo::Lumora::Ui {

int ViewBehaviour::Id() {
  // Zero means no id yet, since NextId counts from 1.
  if (_id == 0) _id = _viewHierarchy->NextId();
  return _id;
}

void ViewBehaviour::OnStart() {
  OnOpen();
  _initialOpen = false;
}

void ViewBehaviour::OnEnable() {
  // Until OnStart has added the view, the manager has no entry to switch to.
  if (!_initialOpen) OnReopen();
}

void ViewBehaviour::OnDisable() { Log("disabled"); }

void ViewBehaviour::OnOpen() {
  Log("open");
  _viewHierarchy->Add(*this);
}

void ViewBehaviour::OnReopen() {
  Log("enable");
  _viewHierarchy->SwitchCursorTo(*this);
}

void ViewBehaviour::OnClose() {
  Log("close");
  _viewHierarchy->Remove(*this);
}

void ViewBehaviour::Log(std::string_view transition) {
  KelvoLogger::Info("[ViewHierarchy] {0} - {1} {2}", Name(), Id(), transition);
}

}  // namespace Kelvo::Lumora::Ui
