/*
 * Declares the interface through which a level awards points, and its standard policy.
 * Constructing a policy registers it as the current instance, which callers reach through
 * getInstance. CommonScoreControl writes its results into the MatchDataPool it was given.
 */
#pragma once
// The score policy: every point of a level is awarded here and logged for the level scene.
#include "Match/model/MatchChain.h"

#include <vector>

class ItemBase;
class MatchDataPool;

class ScoreControl
{
public:
    // The policy constructed last becomes the current one.
    ScoreControl() { s_ScoreControl = this; }
    ScoreControl(const ScoreControl&) = delete;
    ScoreControl& operator=(const ScoreControl&) = delete;
    virtual ~ScoreControl()
    {
        // Clears the pointer only if it still refers to this object, so destroying an older policy
        // leaves a newer one registered.
        if (s_ScoreControl == this)
            s_ScoreControl = nullptr;
    }
    // The base policy awards nothing.
    virtual void normalMatchGetScore(int, MatchChain*, std::vector<ItemBase*>) {}
    virtual void itemMatchGetScore(MatchInfoDef&, ItemBase*, int, int) {}
    virtual void singlePiecesMatchGetScore(MatchInfoDef&, Pieces*) {}
    virtual void swapEffectGetScore(int, Pieces*, Pieces*) {}
    virtual void clearStepGetScore(int, int) {}

    // Null while no policy is registered.
    static ScoreControl* getInstance() { return s_ScoreControl; }

private:
    static ScoreControl* s_ScoreControl;
};

class CommonScoreControl : public ScoreControl
{
public:
    // The pool must outlive the policy, which keeps a plain pointer to it.
    explicit CommonScoreControl(MatchDataPool* pool) : dataPool(pool) {}
    void normalMatchGetScore(int combo, MatchChain* chain, std::vector<ItemBase*> items) override;
    void itemMatchGetScore(MatchInfoDef& info, ItemBase* item, int column, int row) override;
    void singlePiecesMatchGetScore(MatchInfoDef& info, Pieces* piece) override;
    void swapEffectGetScore(int kind, Pieces* first, Pieces* second) override;
    void clearStepGetScore(int column, int row) override;
    float getBonusOfMatchTyep(MatchInfoDef& info) const;

private:
    void award(int column, int row, int points, int layer);
    MatchDataPool* dataPool; // not owned
};
