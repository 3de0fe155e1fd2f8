/*
 * Waits in a modal window for a stable weight and hands it to the sale. The static reader loads
 * the terminal's scale, starts a reading, runs the window over it and closes the session again.
 * The window only polls, on a single-shot timer, and notes in m_sim that a poll answered Sim; that
 * flag, not the result of exec, decides whether the caller's variable is written.
 */
#include "production/balanca/TfrmBalanca.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "core/input/TMDInput.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

bool TfrmBalanca::LerDadosBalanca(Currency &peso, int tipoPeso)
{
    Balanca::Terminal terminal;
    if (!Balanca::LerTerminal(ModuloAtual(), terminal))
        return false;
    MDInput->DesbloquearTecladoMouse();
    if (terminal.marca != Balanca::Outras && terminal.marca != Balanca::Urano)
        return false;
    Balanca::Leitura leitura(terminal, tipoPeso);
    if (!leitura.iniciar())
        return false;
    TfrmBalanca janela(leitura, terminal.autoatendimento);
    // Whatever closes the window other than a stable weight leaves m_sim false, so peso is not
    // touched.
    janela.exec();
    // The session is closed on success and failure alike, before the weight is taken from the
    // object.
    leitura.finalizar();
    if (!janela.m_sim)
        return false;
    peso = leitura.peso();
    return true;
}

bool TfrmBalanca::PesarProduto(Currency &quantidade)
{
    Currency peso;
    if (!LerDadosBalanca(peso, MDIdentity->iPDV_PESOBALANCA) || peso <= Currency())
        return false;
    quantidade = peso;
    return true;
}

TfrmBalanca::TfrmBalanca(Balanca::Leitura &leitura, bool autoatendimento)
    : DialogoMendro(QStringLiteral("Balança")), m_leitura(leitura), m_consulta(new QTimer(this))
{
    setObjectName(QStringLiteral("frmBalanca"));
    auto *texto = new QLabel(QStringLiteral("Buscando peso da balança..."), corpo());
    texto->setObjectName(QStringLiteral("lblMensagem"));
    texto->setAlignment(Qt::AlignCenter);
    layoutCorpo()->addWidget(texto);
    auto *animacao = new QProgressBar(corpo());
    animacao->setRange(0, 0); // runs while the scale is read
    animacao->setTextVisible(false);
    layoutCorpo()->addWidget(animacao);
    if (autoatendimento) {
        // Ten seconds leave room for about 40 polls at 250 ms each. The window is the timer's
        // context, so a window closed earlier drops the pending call.
        QTimer::singleShot(10000, this, &QDialog::reject);
    } else {
        auto *nao = new QPushButton(QStringLiteral("&Não"), corpo());
        nao->setObjectName(QStringLiteral("btnNao"));
        connect(nao, &QPushButton::clicked, this, &QDialog::reject);
        layoutCorpo()->addWidget(nao, 0, Qt::AlignCenter);
    }
    resize(360, 160);
    m_consulta->setSingleShot(true);
    m_consulta->setInterval(250);
    connect(m_consulta, &QTimer::timeout, this, &TfrmBalanca::consultar);
    m_consulta->start();
}

// One poll at a time: the next is timed from the end of this one.
void TfrmBalanca::consultar()
{
    switch (m_leitura.consultar()) {
    case Balanca::Passo::Sim:
        m_sim = true;
        accept();
        return;
    case Balanca::Passo::Nao:
        reject();
        return;
    case Balanca::Passo::Aguardar:
        m_consulta->start();
        return;
    }
}
