/*
 * Shows the prize redemption screen of the loyalty programme on top of a ResgateProgFide object,
 * which holds the customer's points, the prizes, the quantity and the picks. ExibirForm supplies
 * the checks that object still lacks, ValidarPremio and EmpilharVendaGuiada, then builds the
 * widgets. Each button calls a method of the rules object and redraws from it, so the screen holds
 * no figures of its own. The picks reach the sale through ProdSele, filled either by Confirmar or,
 * for a prize with guided-sale steps, by Transferir straight after the pick.
 */
#include "loyalty/ui/TfrmResgProgFide.h"

#include "core/ParteAtual.h"
#include "core/input/TMDInput.h"
#include "loyalty/ResgateProgFide.h"
#include "kit/DialogoMendro.h"
#include "kit/TileVenda.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDSettings.h"
#include "core/settings/Untmd.h"
#include "sale/composition/RecursosLancamentoVenda.h"
#include "sale/composition/VendaOrientada.h"
#include "sale/counter/ui/TfrmQuantidade.h"
#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "sale/model/MDAtual.h"
#include "sale/model/TMDVenda.h"
#include "sale/model/TiposVenda.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>

namespace TfrmResgProgFide {

// Decides whether a prize may be launched in the given sale type, through three gates in order:
// the product must be found, the launch rules must accept it and, in a manual sale, the rate must
// be confirmed. The first refusal ends the check with false.
bool ValidarPremio(int PRO_CODIGO, int TipoVenda,
                   const std::function<bool(QString &Aliquota, const QString &Produto, const QString &Unidade)> &ConfirmarAliquota)
{
    const TTipoVenda tipo = TTipoVenda(TipoVenda);
    const std::optional<ProdutoConsultado> p =
        MDVenda->ConsProduto({.PRO_CODIGO = QString::number(PRO_CODIGO), .sTipoTelaVenda = QStringLiteral("TS"), .TipoVenda = tipo});
    if (!p)
        return false;
    // Starts from the rules of the redemption path; the switch then changes only the hour
    // restriction screen. The same switch picks the fiscal setting: a table sale gives 3 and
    // gb_VendMesaFisc. Types not listed, tvManual among them, get 0 and keep fiscal false.
    RegrasLancamento regras = RegrasDoCaminho(CaminhoLancamento::Resgate);
    bool fiscal = false;
    switch (tipo) {
    case ::tvBalcao: regras.TelaRestricaoHora = 1; fiscal = Untmd::gb_VendBalcFisc; break;
    case ::tvDelivery: regras.TelaRestricaoHora = 2; fiscal = Untmd::gb_VendDeliFisc; break;
    case ::tvMesa: regras.TelaRestricaoHora = 3; fiscal = Untmd::gb_VendMesaFisc; break;
    case ::tvCartao: regras.TelaRestricaoHora = 4; fiscal = Untmd::gb_VendCartFisc; break;
    default: regras.TelaRestricaoHora = 0; break;
    }
    const RecursosLancamento recursos = RecursosLancamentoVenda();
    // ExigeAliquota follows the fiscal setting of the sale type, so a product's rate is demanded
    // only where that kind of sale is fiscal. The code passed on is the one the lookup returned,
    // not the argument.
    if (!AplicarRegrasLancamento(ModuloAtual(), regras, {.PRO_CODIGO = p->iPRO_CODIGO, .ExigeAliquota = fiscal}, recursos))
        return false;
    // Without a ConfirmarAliquota callback a manual sale skips this question and the prize passes.
    if (tipo == ::tvManual && ConfirmarAliquota) {
        // The note's rate, the product's own proposed.
        QString aliquota, motivo;
        // A failed lookup clears the proposal, so the user starts from an empty rate instead of a
        // partly filled one; motivo is not shown. The lookup itself is optional and is tested
        // before the call.
        if (recursos.BuscaAliquota && !recursos.BuscaAliquota(p->iPRO_CODIGO, aliquota, motivo))
            aliquota.clear();
        if (!ConfirmarAliquota(aliquota, p->PRO_DESCRICAO, p->PRO_UNIDADE)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Alíquota Inválida."));
            return false;
        }
    }
    return true;
}

// Tells whether the prize leads into a guided sale. A product that fails the first check returns
// false before any of the later calls is made.
bool EmpilharVendaGuiada(int PRO_CODIGO)
{
    if (!VendaOrientada::VerificarVOProduto(PRO_CODIGO, false, true))
        return false;
    // Both calls run before the decision, and the parent's comes first; keep them apart from the
    // return expression, where short-circuiting could skip one.
    const int pai = VendaOrientada::GeraVOProdPai(PRO_CODIGO, false, 0);
    const int proprio = VendaOrientada::CVOProduto(PRO_CODIGO, false, 0);
    // The product's own result outranks the parent's: 2 is true whatever the parent gave, 0 with a
    // parent of 1 is true, 0 with 0 is false, and a negative own result is false even with a
    // parent of 1.
    return proprio > 0 || (proprio == 0 && pai > 0);
}

// Returns true only when the dialog was accepted, and the caller should read ProdSele only then.
// Regras is expected to arrive without picks, because the labels open with fixed starting texts.
bool ExibirForm(ResgateProgFide &Regras, THPadrao &ProdSele, int TipoVenda, const QString &ModoVenda)
{
    // The caller may arrive with keyboard and mouse blocked; the dialog could not be operated if
    // that block stayed on.
    if (ModuloExiste())
        MDInput->DesbloquearTecladoMouse();
    // A check already set by the caller is kept. The lambda refers back to the very object that
    // stores it, so Regras must not be copied or moved while the callback is in use.
    // ConfirmarAliquota is read at each pick, so it may also be set later.
    if (MD.exists() && !Regras.ValidarLancamento)
        Regras.ValidarLancamento = [TipoVenda, &Regras](int PRO_CODIGO) {
            return ValidarPremio(PRO_CODIGO, TipoVenda, Regras.ConfirmarAliquota);
        };
    if (MD.exists() && !Regras.EmpilharVendaGuiada)
        Regras.EmpilharVendaGuiada = &EmpilharVendaGuiada;
    DialogoMendro d(QStringLiteral("Resgate de Pontos - Programa de Fidelidade Zunt"));
    d.setObjectName(QStringLiteral("frmResgProgFide"));
    const THRetoConsCli &c = Regras.consulta();
    auto *cab = new QGridLayout;
    // Creates a named label, places it in the header grid and returns it; only the two labels that
    // change during the dialog are kept by the code below.
    const auto rotulo = [&](const char *nome, const QString &texto, int linha, int coluna) {
        auto *l = new QLabel(texto, d.corpo());
        l->setObjectName(QString::fromLatin1(nome));
        cab->addWidget(l, linha, coluna);
        return l;
    };
    rotulo("lblTitCli", QStringLiteral("Cliente:"), 0, 0);
    // Quotation marks inside the customer's name are dropped for display only; the consulted data
    // stays untouched.
    rotulo("lblCli", QString(c.us_Cli).remove(QLatin1Char('"')), 0, 1);
    rotulo("lblTitDocu", QStringLiteral("Documento:"), 0, 2);
    rotulo("lblDocu", c.us_Docu, 0, 3);
    rotulo("lblTitPontTot", QStringLiteral("Pontos disponíveis:"), 1, 0);
    rotulo("lblPontTot", QString::number(c.ur_PontAtual), 1, 1);
    rotulo("lblTitPontMini", QStringLiteral("Mínimo para resgate:"), 1, 2);
    rotulo("lbPontMini", QString::number(c.ur_PontMini), 1, 3);
    rotulo("lblTitTotPontCons", QStringLiteral("Pontos consumidos:"), 2, 0);
    QLabel *consumidos = rotulo("lblTotPontCons", QStringLiteral("0"), 2, 1);
    rotulo("lblTitTotPontRest", QStringLiteral("Pontos restantes:"), 2, 2);
    QLabel *restantes = rotulo("lblTotPontRest", ResgateProgFide::Numero(Regras.restantes()), 2, 3);
    d.layoutCorpo()->addLayout(cab);

    auto *centro = new QHBoxLayout;
    auto *area = new QScrollArea(d.corpo());
    area->setWidgetResizable(true);
    auto *painel = new QWidget(area);
    painel->setObjectName(QStringLiteral("pnlPremios"));
    auto *grade = new QGridLayout(painel);
    area->setWidget(painel);
    area->setMinimumSize(QSize(520, 380));
    centro->addWidget(area, 3);
    auto *lista = new QListWidget(d.corpo());
    lista->setObjectName(QStringLiteral("grdCupom"));
    // The list never takes the focus, so it stays on the prize that the arrow keys start from.
    lista->setFocusPolicy(Qt::NoFocus);
    // The paging buttons of the prizes and of the picks, beside each.
    const auto paginas = [&](const char *sobe, const char *desce, QAbstractScrollArea *rolada) {
        auto *coluna = new QVBoxLayout;
        for (const auto &[nome, sentido] : {std::pair{sobe, -1}, std::pair{desce, 1}}) {
            auto *b = new QPushButton(sentido < 0 ? QStringLiteral("▲") : QStringLiteral("▼"), d.corpo());
            b->setObjectName(QString::fromLatin1(nome));
            // As with the list, paging must not take the focus: mover looks for the focused prize
            // and would start again at the first one.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(QSize(48, 48));
            // Both values are captured by copy, since the loop variables no longer exist when the
            // button is clicked.
            QObject::connect(b, &QPushButton::clicked, &d, [rolada, s = sentido] { Untfuncoes::PaginarGrade(rolada, s); });
            coluna->addWidget(b);
        }
        coluna->addStretch();
        return coluna;
    };
    centro->addLayout(paginas("btnSobePremios", "btnDescePremios", area));
    centro->addWidget(lista, 2);
    centro->addLayout(paginas("btnSobeLista", "btnDesceLista", lista));
    d.layoutCorpo()->addLayout(centro);

    auto *qtdeLinha = new QHBoxLayout;
    auto *lblQtde = new QLabel(QStringLiteral("1"), d.corpo());
    lblQtde->setObjectName(QStringLiteral("lblQtde"));
    auto *mais = new QPushButton(QStringLiteral("+ 1"), d.corpo());
    mais->setObjectName(QStringLiteral("btnMais"));
    auto *menos = new QPushButton(QStringLiteral("- 1"), d.corpo());
    menos->setObjectName(QStringLiteral("btnMenos"));
    auto *qtde = new QPushButton(QStringLiteral("QTDE"), d.corpo());
    qtde->setObjectName(QStringLiteral("btnQtde"));
    qtdeLinha->addWidget(new QLabel(QStringLiteral("Quantidade:"), d.corpo()));
    qtdeLinha->addWidget(lblQtde);
    qtdeLinha->addWidget(mais);
    qtdeLinha->addWidget(menos);
    qtdeLinha->addWidget(qtde);
    qtdeLinha->addStretch();
    auto *excluir = new QPushButton(QStringLiteral("Excluir itens"), d.corpo());
    excluir->setObjectName(QStringLiteral("FlatButton1"));
    auto *confirmar = new QPushButton(QStringLiteral("Confirmar"), d.corpo());
    confirmar->setObjectName(QStringLiteral("btSelecionar"));
    DialogoMendro::estiloBotaoPrincipal(confirmar, ModoVenda == QLatin1String("AA"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), d.corpo());
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    qtdeLinha->addWidget(excluir);
    qtdeLinha->addWidget(confirmar);
    qtdeLinha->addWidget(cancelar);
    d.layoutCorpo()->addLayout(qtdeLinha);
    // On the kiosk the buttons are larger, for a customer's finger: 22-point captions, the
    // cancel button 80 high.
    if (ModoVenda == QLatin1String("AA")) {
        // (the skin's style sheet sizes the buttons: the larger size goes through it too)
        for (QPushButton *b : {mais, menos, qtde, excluir, confirmar, cancelar}) {
            QFont f = b->font();
            f.setPointSize(22);
            b->setFont(f);
            b->setStyleSheet(b->styleSheet() + QStringLiteral("QPushButton { font-size: 22pt; min-height: %1px; }").arg(b == cancelar ? 80 : 64));
        }
    }

    // The one place that brings the screen in line with Regras; every handler that changes the
    // rules object has to call it or close the dialog. It is not run before the dialog opens.
    // Capturing locals by reference is sound because exec() runs inside this same function.
    const auto atualizar = [&] {
        lblQtde->setText(ResgateProgFide::Numero(Regras.iQtde));
        consumidos->setText(ResgateProgFide::Numero(Regras.consumidos()));
        restantes->setText(ResgateProgFide::Numero(Regras.restantes()));
        lista->clear();
        for (const auto &e : Regras.escolhidos())
            lista->addItem(e.Linha1);
    };
    const auto &premios = Regras.premios();
    // With the sale screens' picture layout each prize shows its product's picture.
    const bool comImagem = MDSettings->LerConfiguracao(QStringLiteral("CFG_LayoutVendaImgProd")).trimmed().toUpper() == QLatin1String("S");
    // Without pictures, the text panels take the colours of the redemption's touch group: its
    // background gradient and its description's font colour.
    QString estiloTexto;
    {
        const ResgateProgFide::Cores &c = Regras.cores();
        const QColor de = Untfuncoes::CorCadastro(c.GRT_MCORFUNDO), ate0 = Untfuncoes::CorCadastro(c.GRT_MCORFUNDO2);
        // A missing second colour repeats the first, which turns the gradient into a plain fill.
        const QColor ate = ate0.isValid() ? ate0 : de;
        QColor fonte = Untfuncoes::CorCadastro(c.GRT_MCORFONTEDESCRICAO);
        // The description's colour falls back to the code's colour; if neither is valid, no text
        // colour is set.
        if (!fonte.isValid())
            fonte = Untfuncoes::CorCadastro(c.GRT_MCORFONTECODIGO);
        // The first colour decides: a valid second colour alone gives no background.
        if (de.isValid())
            estiloTexto += QStringLiteral("background: qlineargradient(x1:0,y1:0,x2:0,y2:1, stop:0 %1, stop:1 %2);").arg(de.name(), ate.name());
        if (fonte.isValid())
            estiloTexto += QStringLiteral("color: %1;").arg(fonte.name());
        // The declarations are wrapped in a selector only when there are some. An empty string
        // tells the loop below to leave the button's own style alone.
        if (!estiloTexto.isEmpty())
            estiloTexto = QStringLiteral("QPushButton { ") + estiloTexto + QStringLiteral(" }");
    }
    QList<QPushButton *> paineis;
    // The position in premios is the prize's identity here: it names the button, is passed to
    // Escolher and sets the grid cell. The list must therefore keep its order while the dialog is
    // open.
    for (int i = 0; i < int(premios.size()); ++i) {
        const auto &pr = premios[size_t(i)];
        // The second description is added only when it is not blank, so no tile ends in a dangling
        // slash.
        const QString titulo = pr.Descricao + (pr.PNI_DESCRICAO.trimmed().isEmpty() ? QString() : QStringLiteral(" / ") + pr.PNI_DESCRICAO);
        const QString pontos = ResgateProgFide::Numero(pr.PONTUACAO) + QStringLiteral(" pontos  ") + MDIdentity->sMOE_SIMBOLO
                               + pr.PNI_VALORPO.format(QStringLiteral(" ###,##0.00"));
        // With pictures the button itself has no caption, because the labels laid over it carry
        // the image and the text.
        auto *b = new QPushButton(comImagem ? QString() : titulo + QLatin1Char('\n') + pontos, painel);
        b->setObjectName(QStringLiteral("pnlPremio%1").arg(i));
        b->setMinimumSize(comImagem ? QSize(116, 110) : QSize(150, 62));
        if (comImagem) {
            auto *v = new QVBoxLayout(b);
            v->setContentsMargins(4, 4, 4, 4);
            auto *imagem = new QLabel(b);
            imagem->setObjectName(QStringLiteral("imgPremio"));
            imagem->setAlignment(Qt::AlignCenter);
            const QString pasta = MDIdentity->sPathImagem, pedida = pr.PRO_IMAGEMVENDA.trimmed();
            // This extra load serves only to log a picture that was asked for but cannot be read;
            // a product without a picture name is not logged. ImagemTile then receives the same
            // name along with the NoImageP.jpg names.
            if (!pedida.isEmpty() && QPixmap(pasta + pedida).isNull())
                MDLogs->GravarLogPDVTXT(QStringLiteral("GERAL"), QStringLiteral("ERRO AO CARREGAR A IMAGEM DO PRODUTO: ") + pasta + pedida);
            const QPixmap foto = Untfuncoes::ImagemTile(pasta, pedida, QStringLiteral("NoImageP.jpg"), QStringLiteral("NoImageP.jpg"));
            // The image may still be null here, in which case the tile shows only its text.
            if (!foto.isNull())
                imagem->setPixmap(foto.scaled(QSize(100, 56), Qt::KeepAspectRatio, Qt::SmoothTransformation));
            auto *texto = new QLabel(titulo + QLatin1Char('\n') + pontos, b);
            texto->setObjectName(QStringLiteral("lblPremio"));
            texto->setTextFormat(Qt::PlainText);
            texto->setWordWrap(true);
            texto->setAlignment(Qt::AlignCenter);
            texto->setStyleSheet(QStringLiteral("color: white;"));
            for (QLabel *l : {imagem, texto}) {
                // The labels cover the button, so without this they would be what the mouse hits,
                // and not the button behind them.
                l->setAttribute(Qt::WA_TransparentForMouseEvents);
                v->addWidget(l);
            }
            b->setStyleSheet(QStringLiteral("QPushButton { background: #3b4b5d; }"));
        } else if (!estiloTexto.isEmpty()) {
            b->setStyleSheet(estiloTexto);
        }
        paineis << b;
        // The index is copied because the loop variable changes and ends before any click; the
        // rest is taken by reference from the running function.
        QObject::connect(b, &QPushButton::clicked, &d, [&, i, painel] {
            // The pick runs with the grid disabled and keyboard and mouse blocked (the boxes it
            // raises set the block aside while they wait); an error is told, and the grid comes back.
            const bool modulo = ModuloExiste();
            painel->setEnabled(false);
            if (modulo)
                MDInput->BloquearTecladoMouse();
            try {
                (void)Regras.Escolher(i); // a refusal was told; the list stays as it was
            } catch (const std::exception &e) {
                // The block has to go before the message box below, or the user could not dismiss
                // it.
                if (modulo)
                    MDInput->DesbloquearTecladoMouse();
                painel->setEnabled(true);
                const QString texto = QString::fromUtf8(e.what());
                if (modulo)
                    MDLogs->GravarLogPDVTXT(QStringLiteral("GERAL"), QStringLiteral("Resgate de prêmio: ") + texto);
                Untfuncoes::Mensagem(QStringLiteral("ERRO"), QStringLiteral("Ocorreu o seguinte erro:\r\r") + texto);
                // Redrawn after a failure too, so the screen shows what Regras really holds at
                // that point.
                atualizar();
                return;
            }
            if (modulo)
                MDInput->DesbloquearTecladoMouse();
            atualizar();
            painel->setEnabled(true);
            // Checked after each pick, since a guided prize ends the redemption without a click on
            // Confirmar. ProdSele is filled before the dialog is accepted.
            if (Regras.Concluido) {
                // A prize with guided-sale steps: the picks go to the sale, which runs the steps.
                Regras.Transferir(ProdSele);
                d.accept();
            }
        });
        // Three tiles per row, filled from left to right: prize 7 goes to row 2, column 1, both
        // counted from zero.
        grade->addWidget(b, i / 3, i % 3);
    }
    // The empty row after the last one takes the spare height, so a few prizes stay at the top at
    // their normal size.
    grade->setRowStretch(grade->rowCount(), 1);
    // The arrows move through the prizes; Page Up and Page Down page the grid.
    const auto mover = [&paineis, area](int passo) {
        // This guard is needed by the clamp below, whose upper limit would be -1 without prizes,
        // under its lower limit of 0.
        if (paineis.isEmpty())
            return;
        int atual = -1;
        for (int i = 0; i < paineis.size(); ++i)
            if (paineis[i]->hasFocus())
                atual = i;
        // Without a focused prize either arrow goes to the first. Otherwise it moves one prize in
        // reading order, not a whole row, and stops at the ends: with 5 prizes, index 4 plus 1
        // stays at 4, and index 0 minus 1 stays at 0.
        const int novo = std::clamp(atual < 0 ? 0 : atual + passo, 0, int(paineis.size()) - 1);
        paineis[novo]->setFocus();
        area->ensureWidgetVisible(paineis[novo]);
    };
    // Shortcuts of the dialog act before the focused widget sees the key, so the buttons' and
    // scroll area's own arrow handling does not interfere.
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Down), &d), &QShortcut::activated, &d, [mover] { mover(1); });
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_Up), &d), &QShortcut::activated, &d, [mover] { mover(-1); });
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_PageDown), &d), &QShortcut::activated, &d,
                     [area] { Untfuncoes::PaginarGrade(area, 1); });
    QObject::connect(new QShortcut(QKeySequence(Qt::Key_PageUp), &d), &QShortcut::activated, &d,
                     [area] { Untfuncoes::PaginarGrade(area, -1); });
    // The limits of the quantity are left to Mais and Menos; the screen just shows the resulting
    // value.
    QObject::connect(mais, &QPushButton::clicked, &d, [&] { Regras.Mais(); atualizar(); });
    QObject::connect(menos, &QPushButton::clicked, &d, [&] { Regras.Menos(); atualizar(); });
    // The sale screens' touch quantity pad, whole prizes only; a prize's quantity is no weight, so
    // no scale authorisation is asked (no sale type given to the pad).
    QObject::connect(qtde, &QPushButton::clicked, &d, [&] {
        // The pad edits a copy. Only a confirmed amount above zero is taken over, so cancelling, 0
        // or -2 leaves the previous quantity in place.
        Currency q = Currency::fromDouble(Regras.iQtde);
        if (TfrmTouchQTDE::ExibirForm(0, q, QString(), QString(), true) && !q.isZero() && !q.isNegative())
            Regras.iQtde = q.toDouble();
        atualizar();
    });
    QObject::connect(excluir, &QPushButton::clicked, &d, [&] { Regras.ExcluirItens(); atualizar(); });
    QObject::connect(confirmar, &QPushButton::clicked, &d, [&] {
        // When Confirmar refuses, the dialog stays open with the picks as Regras holds them, so
        // the user can change them and try again.
        if (Regras.Confirmar(ProdSele))
            d.accept();
    });
    QObject::connect(cancelar, &QPushButton::clicked, &d, &QDialog::reject);
    // the whole screen, with the title bar and its clock and the footer with the fiscal menu
    d.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = 0, .fechar = false, .corpoInteiro = true, .relogioSegundos = 30});
    // Accepted comes from two places, a successful Confirmar and a guided prize; cancelling gives
    // false.
    return d.exec() == QDialog::Accepted;
}

} // namespace TfrmResgProgFide
