#pragma once

#include "foundation/persistence/i_data_persistence_with_deletion_list.h"
#include "tutorials/new_blocker_tutorial_model.h"

namespace Kelvo::Lumora::Tutorials {

// Keeps the run of practice levels across restarts.
class NewBlockerTutorialRootController final : public Object, public IInitializable {
 public:
  void Initialize() override;
  void SaveToPersistence();
  // As SaveToPersistence, and commits it at once.
  void CommitToPersistence();

 private:
  Inject<NewBlockerTutorialModel> _model{this};
  Inject<IDataPersistenceWithDeletionList> _persistence{this};
};

}  // namespace Kelvo::Lumora::Tutorials
