#pragma once
// The typed observation of one item (keyboard and touch) and the observation code lookup.
#include <QString>

class TfrmObservacao
{
public:
    static bool ExibirForm(QString &VIT_OBSERVACAO);
};

class TfrmTouchObservacao
{
public:
    static bool ExibirForm(int PRO_CODIGO, const QString &Descricao, QString &VIT_OBSERVACAO);
};

class TfrmConsObservacao
{
public:
    // True when an observation was chosen; its code in OBS_CODIGO (0 otherwise).
    static bool ExibirForm(int &OBS_CODIGO);
};
