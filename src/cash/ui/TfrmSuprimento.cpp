#include "cash/ui/TfrmSuprimento.h"
#include "kit/CampoValor.h"

#include "cash/TmdSuprimento.h"
#include "core/TMDIdentity.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>

TfrmSuprimento::TfrmSuprimento(QWidget *parent)
    : TelaMovimento(QStringLiteral("frmSuprimento"),
                    QStringLiteral("Suprimento de Caixa"), QStringLiteral("SUPRIMENTO DE CAIXA"), parent),
      m_regras(std::make_unique<TmdSuprimento>())
{
    btConsultar->setText(QStringLiteral("Consultar suprimento [F2]"));
    usarMovimento(*m_regras, QStringLiteral("SUP"));
    btIncluir->setText(QStringLiteral("Incluir [F3]"));
    btExcluir->setText(QStringLiteral("Estornar suprimento [F4]"));
    btSalvar->setText(QStringLiteral("Salvar [F5]"));
    btCancelar->setText(QStringLiteral("Cancelar [F6]"));
    btnFechar->setText(QStringLiteral("&Sair [ESC]"));
    lbCancelada->setObjectName(QStringLiteral("lbCancelado"));
    lbCancelada->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold; font-size: 16pt;"));
    lbCancelada->setText(QStringLiteral("SUPRIMENTO ESTORNADO"));

    edValor = new QLineEdit(cartao());
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setMaxLength(7);
    edValor->setAlignment(Qt::AlignRight);
    Untfuncoes::CampoValor(edValor, Untfuncoes::FormatoValor{2, 6, false, false});
    edValor->setFixedWidth(edValor->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")) + 24);
    edValor->installEventFilter(this);
    auto *linha = new QHBoxLayout;
    auto *simbolo = new QLabel(MDIdentity->sMOE_SIMBOLO, cartao());
    linha->addWidget(simbolo);
    linha->addWidget(edValor);
    linha->addStretch(1);
    grade()->addWidget(rotulo(QStringLiteral("Valor")), 2, 0);
    grade()->addLayout(linha, 2, 1);
    mostrar();
}

TfrmSuprimento::~TfrmSuprimento() = default;

void TfrmSuprimento::mostrar()
{
    TmdSuprimento &r = *m_regras;
    const bool b = r.modo == TmdSuprimento::B, i = r.modo == TmdSuprimento::I, a = r.modo == TmdSuprimento::A;
    mostrarMovimento(r.cancelado == QLatin1String("S"));
    edValor->setReadOnly(!i);
    edValor->setFocusPolicy(i ? Qt::StrongFocus : Qt::ClickFocus);
    edValor->style()->unpolish(edValor);
    edValor->style()->polish(edValor);
    if (b)
        edValor->clear();
    else if (a)
        edValor->setText(r.valor.format(QStringLiteral("#####0.00")));
}

void TfrmSuprimento::entrarControle()
{
    const int proximo = m_regras->EntrarControle();
    mostrar();
    edControle->setText(QString::number(proximo));
    edControle->selectAll();
}

void TfrmSuprimento::analisar(bool perguntar)
{
    const TmdSuprimento::Analise a = m_regras->AnalisarControle(edControle->text(), perguntar);
    if (a == TmdSuprimento::Analise::Novo || a == TmdSuprimento::Analise::Existente) {
        mostrar();
        if (a == TmdSuprimento::Analise::Novo)
            edValor->setText(QStringLiteral("0,00"));
        edHistorico->setFocus();
        return;
    }
    if (a == TmdSuprimento::Analise::Invalido)
        edControle->clear();
    else
        entrarControle();
    edControle->setFocus();
}

void TfrmSuprimento::finalizar()
{
    TmdSuprimento &r = *m_regras;
    if (r.modo != TmdSuprimento::I)
        return;
    r.historico = edHistorico->text();
    r.valor = Untfuncoes::LerCampoValor(edValor);
    if (r.Finalizar(QStringLiteral("D"))) {
        edControle->setFocus();
        entrarControle();
        return;
    }
    switch (r.ultimaFalha) {
    case TmdSuprimento::Falha::Historico:
        edHistorico->setFocus();
        break;
    case TmdSuprimento::Falha::Valor:
    case TmdSuprimento::Falha::Maximo:
        edValor->setText(QStringLiteral("0,00"));
        edValor->setFocus();
        edValor->selectAll();
        break;
    case TmdSuprimento::Falha::Gravacao:
        if (r.modo == TmdSuprimento::B) {
            edControle->setFocus();
            entrarControle();
        }
        break;
    default:
        edValor->setFocus();
    }
}

void TfrmSuprimento::estornar()
{
    if (!m_regras->Estornar())
        return;
    edControle->setFocus();
    entrarControle();
}

void TfrmSuprimento::escapeOutro()
{
    if (edValor->hasFocus())
        edHistorico->setFocus();
}

bool TfrmSuprimento::eventFilter(QObject *o, QEvent *e)
{
    if (o == edValor && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Escape) {
            edHistorico->setFocus();
            return true;
        }
    }
    return TelaMovimento::eventFilter(o, e);
}

void TfrmSuprimento::ExibirForm()
{
    exibir<TfrmSuprimento>();
}
