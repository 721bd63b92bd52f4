/*
 * Checks when trigger enter and exit calls are made and who receives them. The fixture places a
 * trigger box without a body at z = 10 and a runner with a sphere and a kinematic body, each with
 * a TriggerLog. MoveRunnerTo places the runner and runs one frame, and the handlers called write
 * to the shared journal. The tests compare the journal as an ordered list, with the box's line
 * before the runner's.
 */
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/node.h"
#include "platform/world/collider.h"
#include "platform/world/physics.h"
#include "platform/world/rigidbody.h"
#include "platform/world/trigger_handler.h"
#include "support/engine_fixture.h"

using platform::BoxCollider;
using platform::Collider;
using platform::Node;
using platform::Rigidbody;
using platform::SphereCollider;
using platform::Vector3;

namespace {

// Writes "enter <other>" / "exit <other>" for every call it gets.
class TriggerLog : public platform::Component, public platform::ITriggerHandler {
 public:
  explicit TriggerLog(std::vector<std::string>& journal) : journal_(journal) {}
  void OnTriggerEnter(Collider& other) override {
    journal_.push_back(GetNode().Name() + " enter " + other.GetNode().Name());
  }
  void OnTriggerExit(Collider& other) override {
    journal_.push_back(GetNode().Name() + " exit " + other.GetNode().Name());
  }

 private:
  // Only a reference is kept, so the vector must still exist whenever a callback runs.
  std::vector<std::string>& journal_;
};

class Triggers : public testing_support::EngineFixture {
 protected:
  std::vector<std::string> journal;
  Node* box = nullptr;     // ammunition-box-like trigger, no body
  Node* runner = nullptr;  // a moving collider with a kinematic body

  void SetUp() override {
    box = Node::Create("box");
    box->SetPosition({0, 0, 10});
    box->AddComponent<BoxCollider>()->isTrigger = true;
    box->AddComponent<TriggerLog>(journal);

    runner = Node::Create("runner");
    runner->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* body = runner->AddComponent<Rigidbody>();
    // A kinematic body ignores gravity, so the runner stays exactly where MoveRunnerTo puts it,
    // yet it still counts as the body that trigger events need.
    body->isKinematic = true;
    runner->AddComponent<TriggerLog>(journal);
  }

  void MoveRunnerTo(float z) {
    runner->SetPosition({0, 0, z});
    Step();
  }
};

TEST_F(Triggers, EnterIsReportedOnceToBothSidesAndExitWhenTheyPart) {
  MoveRunnerTo(5);
  EXPECT_TRUE(journal.empty());
  MoveRunnerTo(9);  // sphere reaches z = 9.5, the box starts at 9.5: touching
  MoveRunnerTo(9.8f);
  MoveRunnerTo(10.2f);
  EXPECT_EQ(journal, (std::vector<std::string>{"box enter runner", "runner enter box"}));
  journal.clear();
  // At 12 the sphere starts at z = 11.5, beyond the box's far side at 10.5. The further move to 14
  // shows that the exit is not repeated.
  MoveRunnerTo(12);
  MoveRunnerTo(14);
  EXPECT_EQ(journal, (std::vector<std::string>{"box exit runner", "runner exit box"}));
}

TEST_F(Triggers, NoRigidBodyOnEitherSideMeansNoTriggerEvents) {
  // The box is still a trigger and the runner ends up inside it, so the absent body is the only
  // reason for silence.
  Node::Destroy(runner->GetComponent<Rigidbody>());
  MoveRunnerTo(10);
  MoveRunnerTo(10);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, TwoSolidCollidersDoNotTriggerEachOther) {
  box->GetComponent<BoxCollider>()->isTrigger = false;
  MoveRunnerTo(10);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, DisablingAColliderInsideTheTriggerEndsTheOverlap) {
  MoveRunnerTo(10);
  journal.clear();
  // A disabled collider still exists, so both sides hear an exit. Enabling it again in the same
  // place counts as a new enter.
  runner->GetComponent<SphereCollider>()->SetEnabled(false);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"box exit runner", "runner exit box"}));
  journal.clear();
  runner->GetComponent<SphereCollider>()->SetEnabled(true);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"box enter runner", "runner enter box"}));
}

TEST_F(Triggers, AColliderDestroyedInsideTheTriggerIsForgottenWithoutACall) {
  MoveRunnerTo(10);
  journal.clear();
  // Unlike disabling, destroying the runner gives the box no exit call, even over several frames.
  Node::Destroy(runner);
  Step(3);
  EXPECT_TRUE(journal.empty());
}

TEST_F(Triggers, AChildColliderReportsToTheBodyNodeToo) {
  Node* limb = Node::Create("limb", runner);
  limb->AddComponent<SphereCollider>()->radius = 0.2f;
  limb->SetLocalPosition({0, 0, 2});
  // The runner's own sphere ends at z = 8, short of the box. The limb has no handler: the box is
  // told of the limb's collider, while the call for the moving side goes to the node that holds
  // the body.
  MoveRunnerTo(7.5f);  // only the limb reaches the box (z = 9.5 to 9.7)
  EXPECT_EQ(journal, (std::vector<std::string>{"box enter limb", "runner enter box"}));
}

TEST_F(Triggers, AFailingHandlerIsLoggedAndTheOtherSideStillHearsOfIt) {
  struct Throwing : platform::Component, platform::ITriggerHandler {
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
  };
  // The box now has two handlers. The exception must neither leave Step() nor cost either
  // TriggerLog its line.
  box->AddComponent<Throwing>();
  MoveRunnerTo(10);
  EXPECT_EQ(journal, (std::vector<std::string>{"box enter runner", "runner enter box"}));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "OnTriggerEnter"));
}

}  // namespace
