// The chat's list: rows made and dropped as lines come, the reader's place
// kept, the unread count, and each member's newest request line.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "src/coop/team/CoopChatUIBehaviour.h"
#include "src/coop/team/CoopHouseBehaviour.h"
#include "src/net/WWWRequestManager.h"

// Keeps the drawn rows and the stored lines in step, newest at index 0 in both, and holds the
// reader's place when lines arrive. AddNewMessages measures the list, calls AddMessage and
// measures again to correct the scroll; a loaded history and lines kept from before the window was
// built go to AddMessage directly. AddMessage trims the oldest, makes rows, marks requests,
// rebuilds the layout and refreshes the indicator, in that order. The layout components run only
// inside RebuildList, so heights and positions can be trusted only after it.
engine::RectTransform* CoopChatUIBehaviour::content() const { return m_Content.Get(); }

// Clears the rows alone; the lines in state.m_Msg stay, and BaseHandler clears those itself.
void CoopChatUIBehaviour::DestroyRows() {
    for (const auto& row : m_Rows) {
        if (ChatRow* shown = row.Get()) {
            // Out of the layout now; the object goes at the end of the frame.
            shown->gameObject().SetActive(false);
            engine::Object::Destroy(&shown->gameObject());
        }
    }
    m_Rows.clear();
}

void CoopChatUIBehaviour::AddRow(const Data& line) {
    engine::RectTransform* list = m_Content.Get();
    // Without a list the line gets no row, but AddMessage still stores it and BuildLook makes the
    // row later through ShowOldMessages.
    if (list == nullptr) {
        return;
    }
    ChatRow* made = rowTemplate ? MakeRowFromTemplate(*rowTemplate, list->gameObject(), isTMPText) : nullptr;
    if (made == nullptr) {
        engine::GameObject* object = list->gameObject().CreateChild("CoopChatElement");
        object->AddComponent<engine::RectTransform>();
        made = &MakeRow(*object, line, isTMPText);
    }
    ChatRow& row = *made;
    // The sibling index and the place in m_Rows must agree: AddMessage drops the last entry as the
    // oldest row.
    row.gameObject().SetSiblingIndex(0);
    row.Initialize(line);
    m_Rows.insert(m_Rows.begin(), engine::Ref<ChatRow>(&row));
}

// Expects the lines oldest first, because each one goes in at the front: 1, 2, 3 ends up as 3, 2,
// 1.
void CoopChatUIBehaviour::AddMessage(const std::vector<Data>& lines) {
    const int limit = MessagesLimit();
    auto& kept = state.m_Msg;
    for (const Data& line : lines) {
        const int last = static_cast<int>(m_Rows.size()) - 1;
        // Up to limit + 1 rows stay. With a limit of 50 and 51 rows, last is 50, so the oldest row
        // goes and the new one brings the count back to 51.
        if (last >= limit) {
            if (ChatRow* row = m_Rows[last].Get()) {
                row->gameObject().SetActive(false);
                engine::Object::Destroy(&row->gameObject());
            }
            m_Rows.erase(m_Rows.begin() + last);
            if (last < static_cast<int>(kept.size())) {
                kept.erase(kept.begin() + last);
            }
        }
        AddRow(line);
        kept.insert(kept.begin(), line);
        // Lines kept before the window had rows never outgrow the limit either.
        while (static_cast<int>(kept.size()) > limit + 1) {
            kept.pop_back();
        }
        if (!line.uid.empty() && line.uid == WWWRequestManager::myUID) {
            isNewMessageMine = true;
        }
    }
    // Runs after the loop because it marks rows, which must exist by then, and before the rebuild,
    // which then measures the marked rows.
    CheckRequests(lines);
    RebuildList();
    UpdateIndicator();
}

float CoopChatUIBehaviour::RowY(const ChatRow& row) const {
    const engine::RectTransform* panel = row.MainPanel();
    if (panel == nullptr) {
        panel = engine::RectTransform::Of(row.gameObject());
    }
    if (panel == nullptr) {
        return 0.0f;
    }
    // The panel's place in the list's content, through the row it sits in.
    float y = panel->anchoredPosition().y;
    // The walk stops below the content, so the result does not depend on how far the list is
    // scrolled.
    for (const engine::GameObject* up = panel->gameObject().parent(); up != nullptr && up != &m_Content->gameObject();
         up = up->parent()) {
        if (const engine::RectTransform* rt = engine::RectTransform::Of(const_cast<engine::GameObject&>(*up))) {
            y += rt->anchoredPosition().y;
        }
    }
    return y;
}

void CoopChatUIBehaviour::AddNewMessages(const std::vector<Data>& lines) {
    engine::RectTransform* list = m_Content.Get();
    const float x = list != nullptr ? list->anchoredPosition().x : 0.0f;
    const bool shown = IsShown();
    // The row on top before the insertion serves as the reference: how far it moves is how far the
    // reader's text was pushed down.
    const engine::Ref<ChatRow> first = m_Rows.empty() ? engine::Ref<ChatRow>() : m_Rows.front();
    if (shown && list != nullptr) {
        prevContentHeight = list->rect().height;
        prevContentPosY = list->anchoredPosition().y;
        firstMessagePrevY = first ? RowY(*first) : 0.0f;
    }
    AddMessage(lines);
    if (!shown || list == nullptr) {
        return;
    }
    newContentHeight = list->rect().height;
    newContentPosY = list->anchoredPosition().y;
    firstMessageNewY = first ? RowY(*first) : 0.0f;
    if (isNewMessageMine) {
        ScrollToStart();
        isNewMessageMine = false;
        return;
    }
    // A reader still close to the top follows the newest line instead of being held in place.
    if (prevContentPosY < defaultScrollDiff) {
        ScrollToStart();
        return;
    }
    if (prevContentPosY > defaultScrollDiff && prevContentHeight > scrollViewportHeight) {
        // A viewport stretched over its parent is offset from it by its size
        // delta; one of a fixed size has no offset.
        const engine::RectTransform* view = scrollRectTransform.Get();
        const float viewportOffset =
            view != nullptr && view->anchorMin().y != view->anchorMax().y ? view->sizeDelta().y : 0.0f;
        // The furthest the content may scroll before its lower end leaves the viewport; zero or
        // less means that everything fits.
        const float most = newContentHeight - scrollViewportHeight + viewportOffset;
        float position = 0.0f;
        if (!((firstMessagePrevY < 0.0f && firstMessageNewY > -1.0f) || most <= 0.0f)) {
            // Keeps row position plus scroll constant. A row at -80 with the list scrolled to 300
            // that moves to -200 gives -80 + 300 + 200 = 420, and -200 + 420 is the same 220 as
            // before.
            position = std::min(firstMessagePrevY + prevContentPosY - firstMessageNewY, most);
        }
        list->SetAnchoredPosition({x, position});
        newContentPosY = position;
    }
}

// Switches the layout and the fitter on for one forced pass and off again. Whatever changes a
// row's height or the number of rows has to call this, or the list keeps its old measures.
void CoopChatUIBehaviour::RebuildList() {
    engine::RectTransform* list = m_Content.Get();
    if (list == nullptr) {
        return;
    }
    engine::Component* layout = m_ListLayout.Get();
    engine::Component* fitter = m_ListFitter.Get();
    if (layout != nullptr) {
        layout->SetEnabled(true);
    }
    if (fitter != nullptr) {
        fitter->SetEnabled(true);
    }
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*list);
    if (layout != nullptr) {
        layout->SetEnabled(false);
    }
    if (fitter != nullptr) {
        fitter->SetEnabled(false);
    }
}

void CoopChatUIBehaviour::ScrollToStart() {
    if (engine::ScrollRect* scroll = scrollRect.Get()) {
        // The position set below is relative to the content's height, so that height has to be
        // current first.
        RebuildList();
        scroll->StopMovement();
        scroll->SetVerticalNormalizedPosition(1.0f);
    }
}

void CoopChatUIBehaviour::ShowOldMessages() {
    // Copied in reverse before the clear: stored lines are newest first, while AddMessage wants
    // the oldest first and stores them again itself.
    std::vector<Data> oldestFirst(state.m_Msg.rbegin(), state.m_Msg.rend());
    state.m_Msg.clear();
    AddMessage(oldestFirst);
}

void CoopChatUIBehaviour::UpdateIndicator() {
    if (!state.m_Msg.empty() && IsShown()) {
        // Everything visible counts as read.
        ts(GetLatestTS());
    }
    IndicatorSetValue(UnreadCount());
}

// Leaves one request per member marked as the newest. If a member's rows have order indexes 4 and
// 9, the map holds 9, so that row gets true and the other false. A reloaded history gets higher
// indexes and so replaces the entries of an earlier load.
void CoopChatUIBehaviour::CheckRequests(const std::vector<Data>& lines) {
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        if (!it->isRequest) {
            continue;
        }
        const auto found = lastRequestList.find(it->uid);
        if (found == lastRequestList.end() || found->second.messageOrderIndex < it->messageOrderIndex) {
            lastRequestList[it->uid] = *it;
        }
        const int newest = lastRequestList[it->uid].messageOrderIndex;
        for (const auto& row : m_Rows) {
            ChatRow* shown = row.Get();
            if (shown != nullptr && shown->data().isRequest && shown->data().uid == it->uid) {
                shown->UpdateRequestData(shown->data().messageOrderIndex == newest);
            }
        }
    }
}

void CoopChatUIBehaviour::CheckRequestsToUpdateCoopData() {
    if (state.m_Msg.empty()) {
        return;
    }
    // Stays 0 when no line is a request; member data received at 0 or later then counts as recent
    // enough, and nothing is loaded.
    int newest = 0;
    for (const Data& line : state.m_Msg) {
        if (line.isRequest) {
            newest = std::max(newest, line.ts);
        }
    }
    const engine::Ref<CoopChatUIBehaviour> self(this);
    // The answer may come after the chat is gone, so the callback looks the object up again.
    ReloadCoopMembersBefore(newest, [self] {
        if (CoopChatUIBehaviour* chat = self.Get()) {
            chat->OnUpdateCoopData();
        }
    });
}

void CoopChatUIBehaviour::OnUpdateCoopData() {
    for (const auto& row : m_Rows) {
        ChatRow* shown = row.Get();
        if (shown == nullptr || !shown->data().isRequest) {
            continue;
        }
        const auto found = lastRequestList.find(shown->data().uid);
        if (found != lastRequestList.end()) {
            shown->UpdateRequestData(shown->data().messageOrderIndex == found->second.messageOrderIndex);
        }
    }
    // Updated request rows may need another height.
    RebuildList();
}

void CoopChatUIBehaviour::UpdateChatElements() {
    if (!IsShown()) {
        return;
    }
    for (const auto& row : m_Rows) {
        if (ChatRow* shown = row.Get()) {
            shown->UpdateDataElement();
        }
    }
}
