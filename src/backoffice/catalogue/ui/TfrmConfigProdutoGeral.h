#pragma once
// The product configuration assistant: the strip of its six steps (pending, current, done, not
// needed) and the walk that opens the bulk screen of each pending step in automatic mode.
#include "backoffice/catalogue/ConfigProdutoGeral.h"
#include "kit/DialogoMendro.h"

#include <functional>

class QLabel;

class TfrmConfigProdutoGeral : public DialogoMendro
{
    Q_OBJECT
public:
    static void ExibirForm(bool AberturaCx);
    explicit TfrmConfigProdutoGeral(QWidget *parent = nullptr);

    // The screen each step opens; an empty one means the program has no screen for the step, which
    // is then never pending.
    static std::function<void()> &AbrirEtapa(ConfigProdutoGeral::Etapa e);

    enum class Situacao { Pendente, Atual, Feita, Inativa };
    Situacao situacao(ConfigProdutoGeral::Etapa e) const { return m_situacao[e]; }
    const ConfigProdutoGeral::Etapas &etapas() const { return m_etapas; }

    bool bAberturaCx = false;
    void CalcularEtapas();
    // The question and the walk through the pending steps; false when the user declined.
    bool Conduzir();

private:
    ConfigProdutoGeral::Etapas m_etapas;
    Situacao m_situacao[ConfigProdutoGeral::QuantidadeEtapas] = {};
    QLabel *m_rotulos[ConfigProdutoGeral::QuantidadeEtapas] = {};
    void mostrar(ConfigProdutoGeral::Etapa e, Situacao s);
};
