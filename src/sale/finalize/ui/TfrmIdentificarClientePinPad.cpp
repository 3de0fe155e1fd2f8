/*
 * Asks who the consumer is with one button per document kind and hands back the kind and number.
 * ExibirForm settles which card client the PIN pad is asked through, runs the dialog and copies
 * its resultado out; Identificar wraps it for callers that keep separate variables. A button leads
 * to acionar, which captures a CPF on the PIN pad or opens the touch or keyboard screen, fills
 * resultado and accepts. dedicado and sitef must be set before the dialog runs, because acionar
 * passes them to the capture.
 */
#include "sale/finalize/ui/TfrmIdentificarClientePinPad.h"

#include "core/ParteAtual.h"
#include "core/TMDIdentity.h"
#include "payment/tef/Untdtef.h"
#include "payment/tef/Untsitef.h"
#include "sale/finalize/IdentificacaoCliente.h"
#include "sale/finalize/IdentificacaoPinPad.h"
#include "sale/finalize/ui/TfrmIdentificarCliente.h"
#include "sale/finalize/ui/TfrmTouchIdentificarCliente.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

TfrmIdentificarClientePinPad::TfrmIdentificarClientePinPad(const Entrada &e, QWidget *parent) : QDialog(parent), m_e(e)
{
    setObjectName(QStringLiteral("frmIdentificarClientePinPad"));
    setWindowTitle(QStringLiteral("Identificação do Cliente"));
    auto *raiz = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    auto *titulo = new QLabel(QStringLiteral("Identificação do Cliente"), this);
    titulo->setStyleSheet(QStringLiteral("font:bold 20px"));
    m_hora = new QLabel(QTime::currentTime().toString(QStringLiteral("hh:mm")), this);
    m_hora->setObjectName(QStringLiteral("lblHora"));
    barra->addWidget(titulo, 1);
    barra->addWidget(m_hora);
    raiz->addLayout(barra);
    auto *relogio = new QTimer(this);
    connect(relogio, &QTimer::timeout, this, [this] { m_hora->setText(QTime::currentTime().toString(QStringLiteral("hh:mm"))); });
    relogio->start(30000);
    const QString estilo = QStringLiteral("QPushButton{font:bold 16px Tahoma;color:white;background:#1f3a5f;min-width:361px;"
                                          "min-height:65px} QPushButton:focus{background:#2f6aa8} QPushButton:disabled{background:#888}");
    const std::vector<tDadosDocIdentificacao> tipos = IdentificacaoCliente::TiposDocumento();
    // Caption, object name and position share one number: the first kind, i = 0, becomes btn1,
    // reads "1 - " plus its name and calls acionar(1). keyPressEvent finds the buttons by these
    // names.
    for (size_t i = 0; i < tipos.size(); ++i) {
        auto *b = new QPushButton(QString::number(i + 1) + QStringLiteral(" - ") + tipos[i].DOI_NOME, this);
        b->setObjectName(QStringLiteral("btn") + QString::number(i + 1));
        b->setStyleSheet(estilo);
        raiz->addWidget(b, 0, Qt::AlignHCenter);
        m_botoes << b;
        const int posicao = int(i) + 1;
        connect(b, &QPushButton::clicked, this, [this, posicao] { acionar(posicao); });
    }
    m_nao = new QPushButton(QStringLiteral("0 - Não Identificar"), this);
    m_nao->setObjectName(QStringLiteral("btn0"));
    m_nao->setStyleSheet(estilo);
    // A mandatory identification takes away this way out; keyPressEvent ignores Escape for the
    // same reason.
    m_nao->setEnabled(!e.Obrigatorio);
    raiz->addWidget(m_nao, 0, Qt::AlignHCenter);
    connect(m_nao, &QPushButton::clicked, this, &QDialog::reject);
    // Carried over at the start, so the PIN pad capture, which does not touch them, still returns
    // the caller's values.
    resultado.DOTZID = e.DOTZID;
    resultado.CONTROLE = e.CONTROLE;
    if (!m_botoes.isEmpty())
        m_botoes.first()->setFocus();
}

void TfrmIdentificarClientePinPad::acionar(int posicao)
{
    // The list is read again, so the position is checked against its present size: with two kinds,
    // 0 and 3 do nothing. Its order must match the one the buttons were built from.
    const std::vector<tDadosDocIdentificacao> tipos = IdentificacaoCliente::TiposDocumento();
    if (posicao < 1 || posicao > int(tipos.size()))
        return;
    const tDadosDocIdentificacao &tipo = tipos[size_t(posicao - 1)];
    if (tipo.DOI_NOME.trimmed().toUpper() == QLatin1String("CPF")) {
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        QString cpf;
        // The capture yields a number alone, so name and address go back empty with it.
        resultado.Nome.clear();
        resultado.Endereco.clear();
        if (IdentificacaoPinPad::CapturarCPF(dedicado, sitef, cpf)) {
            resultado.sDoc = cpf;
            resultado.TipoDoc = 2;
            accept();
        }
        // After a failed capture the screen stays open for another choice.
        return;
    }
    // the ordinary identification, the kind pressed preselected
    bool ok = false;
    if (m_e.TelaTouch) {
        TfrmTouchIdentificarCliente::Entrada en;
        en.TipoVenda = m_e.TipoVenda;
        en.TipoDoc = tipo.DOI_CODIGO;
        en.TipoVendaManual = m_e.TipoVendaManual;
        en.Obrigatorio = m_e.Obrigatorio;
        en.CPF_PinPad = true;
        if (const auto c = TfrmTouchIdentificarCliente::ExibirForm(en)) {
            resultado.TipoDoc = c->TipoDoc;
            resultado.sDoc = c->sDoc;
            resultado.Nome = c->Nome;
            resultado.Endereco = c->Endereco;
            ok = true;
        }
    } else {
        TfrmIdentificarCliente::Dados d;
        d.TipoDoc = tipo.DOI_CODIGO;
        // The Dotz number known so far goes in and comes back in d.Dotz; the touch branch leaves
        // resultado.DOTZID as it was.
        d.Dotz = resultado.DOTZID;
        // As on the touch twin: the kind chosen on the button stays locked.
        if (TfrmIdentificarCliente::ExibirForm(m_e.TipoVenda, d, m_e.CONTROLE, m_e.IdentCliente, m_e.Obrigatorio, true)) {
            resultado.TipoDoc = d.TipoDoc;
            resultado.sDoc = d.sDoc;
            resultado.Nome = d.Nome;
            resultado.Endereco = d.Endereco;
            resultado.DOTZID = d.Dotz;
            ok = true;
        }
    }
    // Giving up in the inner screen returns to the buttons with resultado unchanged.
    if (ok)
        accept();
}

void TfrmIdentificarClientePinPad::keyPressEvent(QKeyEvent *e)
{
    const QString t = e->text();
    // A digit moves the focus to its button without pressing it; Enter does that. One character is
    // read, so the digits reach btn0 to btn9.
    if (!t.isEmpty() && t.at(0).isDigit()) {
        auto *b = findChild<QPushButton *>(QStringLiteral("btn") + t.left(1));
        if (b && b->isEnabled() && b->isVisible())
            b->setFocus();
        return;
    }
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (auto *b = qobject_cast<QPushButton *>(focusWidget()))
            if (b->isEnabled())
                b->click();
        return;
    }
    // QDialog rejects on Escape, so the key is swallowed here when a document is mandatory.
    if (e->key() == Qt::Key_Escape && m_e.Obrigatorio)
        return;
    QDialog::keyPressEvent(e);
}

bool TfrmIdentificarClientePinPad::ExibirForm(const Entrada &e, Resultado &r)
{
    // The PIN pad is asked through the payment's client, or one created for this identification.
    std::unique_ptr<TDadosDTef> proprio;
    TDadosDTef *dedicado = DadosDTef;
    if (!dedicado && MDIdentity->sTEF_DTEF == QLatin1String("S")) {
        proprio = std::make_unique<TDadosDTef>(true, false, QStringLiteral("N"), 0, false);
        dedicado = proprio.get();
    }
    std::unique_ptr<TDadosSiTef> proprioSiTef;
    TDadosSiTef *sitef = DadosSiTef;
    // A SiTef client is created when neither client is at hand by now; a dedicated one, found or
    // just created, makes it unnecessary.
    if (!dedicado && !sitef && MDIdentity->sTEF_SITEF == QLatin1String("S")) {
        proprioSiTef = std::make_unique<TDadosSiTef>(true, false, QStringLiteral("N"), 0, false);
        sitef = proprioSiTef.get();
    }
    // Built after the two owning pointers, so it is destroyed before them and its raw pointers do
    // not outlive a client created here.
    TfrmIdentificarClientePinPad frm(e);
    frm.dedicado = dedicado;
    frm.sitef = sitef;
    frm.setWindowState(Qt::WindowMaximized);
    const bool ok = frm.exec() == QDialog::Accepted;
    r = frm.resultado;
    // A refusal gives back -1 as the kind and the caller's own Dotz number and CONTROLE, whatever
    // the dialog had stored.
    if (!ok) {
        r.TipoDoc = -1;
        r.sDoc.clear();
        r.Nome.clear();
        r.Endereco.clear();
        r.DOTZID = e.DOTZID;
        r.CONTROLE = e.CONTROLE;
    }
    return ok;
}

bool TfrmIdentificarClientePinPad::Identificar(const Entrada &e, int &TipoDoc, QString &sDoc, QString &Nome, QString &Endereco,
                                               QString *DOTZID)
{
    Resultado r;
    if (!ExibirForm(e, r))
        return false;
    TipoDoc = r.TipoDoc;
    sDoc = r.sDoc;
    Nome = r.Nome;
    Endereco = r.Endereco;
    if (DOTZID)
        *DOTZID = r.DOTZID;
    return true;
}
