#pragma once
// The typed observation of one item (keyboard and touch) and the observation code lookup.
#include <QString>

class TfrmObservacao
{
public:
    [[nodiscard]] static bool ExibirForm(QString &VIT_OBSERVACAO);
};

class TfrmTouchObservacao
{
public:
    [[nodiscard]] static bool ExibirForm(int PRO_CODIGO, const QString &Descricao, QString &VIT_OBSERVACAO);
};

class TfrmConsObservacao
{
public:
    // True when an observation was chosen; its code in OBS_CODIGO (0 otherwise).
    [[nodiscard]] static bool ExibirForm(int &OBS_CODIGO);
};
