#include "sale/card/ui/TfrmMenuAtivaInativaCartao.h"

#include "core/GanchoRecurso.h"
#include "core/settings/TMDConfigFiscal.h"
#include "sale/card/AtivacaoCartao.h"
#include "sale/card/TmdCartao.h"
#include "sale/card/ui/AtalhoMenu.h"
#include "sale/card/ui/TfrmTouchConsCartao.h"
#include "shell/kit/DialogoVenda.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

MENDRO_REGISTRO_GANCHOS(TfrmTouchAtivaInativaCartao::Telas)

void TfrmMenuAtivaInativaCartao::ExibirForm(const QString &sModo_Venda)
{
    Q_UNUSED(sModo_Venda);
    DialogoVenda d(QStringLiteral("ATIVAR / INATIVAR CARTÃO"));
    d.setObjectName(QStringLiteral("frmMenuAtivaInativaCartao"));
    auto *titulo = new QLabel(QStringLiteral("ATIVAR / INATIVAR CARTÃO"), d.corpo());
    QFont f = titulo->font();
    f.setPointSize(16);
    f.setBold(true);
    titulo->setFont(f);
    d.layoutCorpo()->addWidget(titulo, 0, Qt::AlignHCenter);
    const bool homologacao = MDConfigFiscal->gb_SISTHMLG;
    struct Item
    {
        const char *nome, *legenda;
        char oper;
    };
    const Item itens[] = {{"btAtivar", "Ativar Cartão", 'A'},
                          {"btInativar", "Inativar Cartão", 'I'},
                          {"btCancelarVenda", "Cancelar Venda de Cartão Inativo", 'C'},
                          {"btTransferir", "Transferência de Venda de Cartão Inativo", 'T'}};
    std::vector<QPushButton *> botoes;
    for (int i = 0; i < 4; ++i) {
        auto *b = new QPushButton(QString::fromUtf8(itens[i].legenda), d.corpo());
        b->setObjectName(QString::fromLatin1(itens[i].nome));
        b->setToolTip(QStringLiteral("%1 %2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(b->text()));
        b->setMinimumSize(360, 60);
        const char oper = itens[i].oper;
        QObject::connect(b, &QPushButton::clicked, &d, [oper] { (void)TfrmTouchAtivaInativaCartao::ExibirForm(QLatin1Char(oper)); });
        if (homologacao && i >= 2) {
            b->setEnabled(false);
            b->hide();
        }
        d.layoutCorpo()->addWidget(b);
        botoes.push_back(b);
    }
    d.botao(QStringLiteral("Fechar"), [&d] { d.done(QDialog::Rejected); })->setObjectName(QStringLiteral("btnFechar"));
    // The menus' digits: "01".."04" give the focus, Enter presses.
    QString opcao;
    d.aoTecla = [&](int key, const QString &texto) { return AtalhoMenu::Tecla(opcao, key, texto, botoes); };
    AtalhoMenu::LigarEnter(d);
    botoes.front()->setFocus();
    d.execSobreFundo();
}

bool TfrmTouchAtivaInativaCartao::ExibirForm(QChar cOperacao)
{
    const QChar oper = cOperacao.toUpper();
    if (oper == QLatin1Char('C') || oper == QLatin1Char('T')) {
        const QString chave = oper == QLatin1Char('C') ? QStringLiteral("CANCCARTAOINATIVO") : QStringLiteral("TRANSFCARTAOINATIVO");
        if (!chamarOuAvisar(Telas::instancia().Permitir, {true, QStringLiteral("A verificação de permissão")}, chave).value_or(false))
            return false;
    }
    TmdCartao &cartao = TmdCartao::criar();
    AtivacaoCartao regras(cartao, oper, QStringLiteral("TS"));

    DialogoVenda d(regras.Titulo());
    d.setObjectName(QStringLiteral("frmTouchAtivaInativaCartao"));
    d.setWindowState(Qt::WindowFullScreen);
    auto *titulo = new QLabel(regras.Titulo(), d.corpo());
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont f = titulo->font();
    f.setPointSize(16);
    f.setBold(true);
    titulo->setFont(f);
    d.layoutCorpo()->addWidget(titulo, 0, Qt::AlignHCenter);
    auto *paineis = new QStackedWidget(d.corpo());
    d.layoutCorpo()->addWidget(paineis, 1);

    // The card panel.
    auto *pnlCartao = new QWidget(paineis);
    pnlCartao->setObjectName(QStringLiteral("pnlCartao"));
    auto *lc = new QVBoxLayout(pnlCartao);
    auto *lblCartao = new QLabel(regras.LegendaCartao(), pnlCartao);
    lblCartao->setObjectName(QStringLiteral("lblCartao"));
    lc->addWidget(lblCartao);
    auto *edtCartao = new QLineEdit(pnlCartao);
    edtCartao->setObjectName(QStringLiteral("edtCartao"));
    edtCartao->setMaxLength(15);
    edtCartao->setAlignment(Qt::AlignRight);
    lc->addWidget(edtCartao);
    // The reason panel.
    auto *pnlMotivo = new QWidget(paineis);
    pnlMotivo->setObjectName(QStringLiteral("pnlMotivo"));
    auto *lm = new QVBoxLayout(pnlMotivo);
    auto *lblMotivoCartao = new QLabel(pnlMotivo);
    lblMotivoCartao->setObjectName(QStringLiteral("lblMotivoCartao"));
    lm->addWidget(lblMotivoCartao);
    lm->addWidget(new QLabel(QStringLiteral("Digite o motivo:"), pnlMotivo));
    auto *edtMotivo = new QLineEdit(pnlMotivo);
    edtMotivo->setObjectName(QStringLiteral("edtMotivo"));
    edtMotivo->setMaxLength(40);
    lm->addWidget(edtMotivo);
    paineis->addWidget(pnlCartao);
    paineis->addWidget(pnlMotivo);

    auto seguir = [&](AtivacaoCartao::Proximo p) {
        switch (p) {
        case AtivacaoCartao::Proximo::Manter:
            break;
        case AtivacaoCartao::Proximo::Limpar:
        case AtivacaoCartao::Proximo::Destino:
            edtCartao->clear();
            edtMotivo->clear();
            paineis->setCurrentWidget(pnlCartao);
            break;
        case AtivacaoCartao::Proximo::Motivo:
            lblMotivoCartao->setText(QStringLiteral("Cartão: ") + edtCartao->text().trimmed());
            paineis->setCurrentWidget(pnlMotivo);
            edtMotivo->setFocus();
            return;
        }
        lblCartao->setText(regras.LegendaCartao());
        edtCartao->setFocus();
    };
    auto confirmar = [&] {
        if (paineis->currentWidget() == pnlMotivo)
            seguir(regras.ConfirmarMotivo(edtMotivo->text()));
        else
            seguir(regras.ConfirmarCartao(edtCartao->text()));
    };
    lc->addWidget(d.tecladoNumerico(edtCartao, confirmar));
    QStringList letras;
    for (QChar c : QStringLiteral("QWERTYUIOPASDFGHJKLÇZXCVBNM"))
        letras << QString(c);
    letras << QStringLiteral("Espaço") << QStringLiteral("\b");
    lm->addWidget(d.teclado(letras, 10, [&](const QString &k) {
        if (k == QLatin1String("\b"))
            edtMotivo->backspace();
        else if (edtMotivo->text().size() < 40)
            edtMotivo->insert(k == QStringLiteral("Espaço") ? QStringLiteral(" ") : k);
        edtMotivo->setFocus();
    }));
    d.botao(QStringLiteral("Confirmar"), confirmar)->setObjectName(QStringLiteral("btnConfirmar"));
    d.botao(regras.BotaoConsulta(), [&] {
         if (paineis->currentWidget() != pnlCartao)
             return;
         qint64 numero = 0;
         int venda = 0;
         if (TfrmTouchConsCartao::ExibirForm(regras.TipoConsulta(), numero, QLatin1Char('A'), false, venda))
             edtCartao->setText(QString::number(numero));
         edtCartao->setFocus();
     })->setObjectName(QStringLiteral("btnConsulta"));
    d.botao(QStringLiteral("Cancelar"), [&] {
         if (paineis->currentWidget() == pnlMotivo) {
             paineis->setCurrentWidget(pnlCartao);
             edtCartao->setFocus();
         } else {
             d.done(QDialog::Rejected);
         }
     })->setObjectName(QStringLiteral("btnCancelar"));
    d.aoConfirmar = confirmar;
    d.aoTecla = [&](int key, const QString &texto) {
        // The card field takes digits only.
        if (edtCartao->hasFocus() && texto.size() == 1 && texto.at(0).isPrint() && !texto.at(0).isDigit())
            return true;
        Q_UNUSED(key);
        return false;
    };
    edtCartao->setFocus();
    d.exec();
    cartao.InicializarVenda(QString());
    return false;
}
