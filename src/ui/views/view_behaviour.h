#pragma once

#include <string>

#include "engine/view.h"

namespace Kelvo::Lumora::Ui {

class ViewHierarchyManager;

// The base of popups and of the scenes' main views, which show up in the log's view hierarchy. Overrides of any hook
// call the base first.
class ViewBehaviour : public Component {
 public:
  int Id();
  std::string Name() const { return TypeName(typeid(*this)); }

  // Around the removal of the view from the hierarchy.
  virtual void OnBeforeRemove() {}
  virtual void OnAfterRemove() {}

 protected:
  // At the first start.
  virtual void OnOpen();
  // At every enabling after that.
  virtual void OnReopen();
  // At destruction.
  virtual void OnClose();

  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnClose(); }

  Inject<ViewHierarchyManager> _viewHierarchy{this};

 private:
  void Log(std::string_view transition);

  int _id = 0;
  bool _initialOpen = true;
};

}  // namespace Kelvo::Lumora::Ui
