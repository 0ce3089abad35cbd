#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

// The results window of a competition (event competitions), beside its
// window component. Its contents come with the event competitions; what it
// does already is let a postman tutorial that waited behind the results
// start once the window has closed.
class CompetitionEventFinishUIBehaviour : public engine::Component {
public:
    CompetitionEventFinishUIBehaviour();

private:
    std::vector<engine::Subscription> m_Subscriptions;
};
