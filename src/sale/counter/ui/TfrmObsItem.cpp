/*
 * Opens the modal dialogs in which the operator adds, removes or types observations on items of
 * the sale. The item in work is whichever one ObservacaoItem is positioned on. Each change goes to
 * ObservacaoItem at once, the lists are reloaded from it, and closing merely asks PodeFechar. The
 * touch dialog matches that item to the receipt by VIT_NUMLANCTO and refreshes the receipt's mark
 * after a change to the coded observations. The handlers capture the locals by reference, so these
 * must outlive the modal loop.
 */
#include "sale/counter/ui/TfrmObsItem.h"

#include "core/Titulos.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/ClientDataSet.h"
#include "sale/counter/ObservacaoItem.h"
#include "kit/DialogoVenda.h"
#include "kit/Untfuncoes_tela.h"
#include "sale/counter/ui/TfrmObservacao.h"
#include "sale/model/Untfuncoes_venda.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// With comCodigo the code is padded to four places: code 7 shows as three blanks, the 7, two
// blanks and the description. Without it the row text is the bare description, which the touch
// dialog hands to Alternar as it stands.
void preencher(QListWidget *lw, const QList<ObservacaoItem::Observacao> &lista, bool comCodigo)
{
    lw->clear();
    for (const auto &o : lista) {
        auto *it = new QListWidgetItem(comCodigo ? QString::number(o.first).rightJustified(4) + QStringLiteral("  ") + o.second
                                                 : o.second,
                                       lw);
        // The code rides along as row data because the text may not show it; the touch click
        // handlers read it from here.
        it->setData(Qt::UserRole, o.first);
    }
    if (lw->count())
        lw->setCurrentRow(lw->count() - 1);
}

// The receipt row's mark: "(Obs)" while the item has coded observations.
void marcarCupom(ClientDataSet *cupom, const ObservacaoItem &regras)
{
    if (!cupom || !cupom->Active() || !cupom->hasField(QStringLiteral("Observacao")))
        return;
    // Locate moves the receipt's cursor to this item; a caller that needs another record must
    // position it again, as closing the touch dialog does with Last().
    if (!cupom->Locate(QStringLiteral("VIT_NUMLANCTO"), {SqlValue(regras.NumeroAtual())}))
        return;
    cupom->Edit();
    // Reads the coded list as it stands now, so this has to run after the change; removing the
    // last code blanks the mark.
    cupom->setValue(QStringLiteral("Observacao"), regras.Lancadas().isEmpty() ? QString() : QStringLiteral("(Obs)"));
    cupom->Post();
}
// The typed observation of the current item, edited on the touch keypad and stored.
bool editarDigitada(ObservacaoItem &regras, const QString &descricao)
{
    QString texto = regras.Digitada();
    if (!TfrmTouchObservacao::ExibirForm(regras.ProdutoAtual(), descricao, texto))
        return false;
    regras.GravarDigitada(texto, true);
    return true;
}
} // namespace

// Returns false when nothing could be shown: no item, or no observation registered. With
// OBS_OBRIGATORIA the operator is held on the current item until PodeFechar agrees.
bool TfrmObsItem::ExibirForm(bool OBS_OBRIGATORIA, bool PreVenda)
{
    ObservacaoItem regras(PreVenda);
    if (!regras.TemItem()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
        return false;
    }
    if (!ObservacaoItem::LojaTemObservacao()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há observação cadastrada."));
        return false;
    }
    // Remembered by number because Up and Down move the very dataset that regras takes its current
    // item from.
    const int bookmark = regras.NumeroAtual();
    DialogoVenda d(QStringLiteral("Observação de Item"));
    d.setObjectName(QStringLiteral("frmObsItem"));
    d.rodapeVenda();
    auto *lbItem = new QLabel(d.corpo());
    lbItem->setObjectName(QStringLiteral("lbItem"));
    d.layoutCorpo()->addWidget(lbItem);
    auto *ed = new QLineEdit(d.corpo());
    ed->setObjectName(QStringLiteral("edCodigo"));
    ed->setMaxLength(4);
    DialogoVenda::aceitarSoDigitos(ed); // an observation code: a paste with letters is refused as the keys are
    d.layoutCorpo()->addWidget(ed);
    auto *lbDesc = new QLabel(d.corpo());
    lbDesc->setObjectName(QStringLiteral("lbDescricao"));
    d.layoutCorpo()->addWidget(lbDesc);
    auto *lw = new QListWidget(d.corpo());
    lw->setObjectName(QStringLiteral("lstObservacoes"));
    lw->setFocusPolicy(Qt::NoFocus);
    d.layoutCorpo()->addWidget(lw);
    auto mostrar = [&] {
        lbItem->setText(QString::number(regras.NumeroAtual()) + QStringLiteral(" - ") + regras.DescricaoAtual());
        preencher(lw, regras.Lancadas(), true);
    };
    // Common path for a typed code and one picked in the lookup. Entering a code toggles it: the
    // first time adds it, the second removes it. On failure the text stays in the field for
    // correction; otherwise the field is cleared for the next code.
    auto tratar = [&](const QString &codigo) {
        const ObservacaoItem::Resultado r = regras.AlternarCodigo(codigo);
        if (r != ObservacaoItem::Resultado::Falhou)
            ed->clear();
        // A code just added shows its description; a removal or a refusal leaves none.
        lbDesc->clear();
        if (r == ObservacaoItem::Resultado::Incluida)
            for (const ObservacaoItem::Observacao &o : regras.Lancadas())
                if (QString::number(o.first) == codigo.trimmed())
                    lbDesc->setText(o.second);
        mostrar();
        ed->setFocus();
    };
    d.aoConfirmar = [&] {
        if (!ed->text().isEmpty())
            tratar(ed->text());
    };
    // Esc is the ordinary way out here, hence accept(): the changes are already applied and there
    // is nothing to discard. While PodeFechar refuses, the dialog stays open.
    d.aoCancelar = [&] {
        if (regras.PodeFechar(OBS_OBRIGATORIA))
            d.accept();
    };
    auto consulta = [&] {
        int codigo = 0;
        if (TfrmConsObservacao::ExibirForm(codigo) && codigo > 0)
            tratar(QString::number(codigo));
    };
    auto excluirTudo = [&] {
        if (Untfuncoes::Confirmar(QStringLiteral("Exclui todas observações?"), false, 2)) {
            regras.ExcluirTodas();
            lbDesc->clear();
            mostrar();
        }
    };
    d.aoTecla = [&](int key, const QString &t) {
        switch (key) {
        case Qt::Key_F2: consulta(); return true;
        case Qt::Key_F4: excluirTudo(); return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // A mandatory observation pins the item: the arrows are still swallowed but move
            // nothing.
            if (!OBS_OBRIGATORIA) {
                ClientDataSet &it = regras.itens();
                key == Qt::Key_Up ? it.Prior() : it.Next();
                if (it.Eof())
                    it.Last();
                mostrar();
            }
            return true;
        default:
            break;
        }
        // Backspace carries a control character as its text, so it must be let through before the
        // digit test, which would swallow it. Keys without text, such as Left and Right, pass too.
        if (key == Qt::Key_Backspace || t.isEmpty())
            return false;
        return !t.at(0).isDigit();
    };
    d.botao(QStringLiteral("&Consulta [F2]"), consulta);
    d.botao(QStringLiteral("&Excluir Tudo [F4]"), excluirTudo);
    d.botao(QStringLiteral("&Fechar [ESC]"), [&] { d.aoCancelar(); });
    mostrar();
    ed->setFocus();
    d.execSobreFundo();
    if (!OBS_OBRIGATORIA)
        (void)regras.LocalizarItem(bookmark); // back to the item shown before, when still there
    return true;
}

// False means the dialog never opened; once shown it returns true, whatever was changed. The
// cursor of cdsCupom is moved along the way and is left on the last record when the close is
// accepted.
bool TfrmTouchObsItem::ExibirForm(ClientDataSet *cdsCupom, bool OBS_OBRIGATORIA, bool PreVenda, bool ExibirTeclaAtalho)
{
    ObservacaoItem regras(PreVenda);
    if (!cdsCupom || !cdsCupom->Active() || cdsCupom->IsEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há item lançado."));
        return false;
    }
    cdsCupom->Last();
    // Holds the VIT_NUMLANCTO of the item in work. It must agree with the position of regras, so
    // it changes below only after a successful LocalizarItem.
    int ativo = int(cdsCupom->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
    (void)regras.LocalizarItem(ativo); // the last item of the list
    if (ObservacaoItem::Permitidas(regras.ProdutoAtual()).isEmpty()) {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("Não há observação cadastrada."));
        return false;
    }
    DialogoVenda d(QStringLiteral("Observação Personalizada"));
    d.setObjectName(QStringLiteral("frmTouchObsItem"));
    d.telaCheiaVenda({.corpoInteiro = true, .relogioSegundos = 30});
    auto *itens = new QListWidget(d.corpo());
    itens->setObjectName(QStringLiteral("lstCupom"));
    for (int i = 1; i <= cdsCupom->RecordCount(); ++i) {
        cdsCupom->setRecNo(i);
        auto *it = new QListWidgetItem(cdsCupom->FieldByName(QStringLiteral("Linha1")).asString(), itens);
        it->setData(Qt::UserRole, cdsCupom->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger());
    }
    // Selected before currentRowChanged is connected, so the handler does not run while the other
    // widgets are still missing.
    itens->setCurrentRow(itens->count() - 1);
    auto *permitidas = new QListWidget(d.corpo());
    permitidas->setObjectName(QStringLiteral("lstPermitidas"));
    auto *lancadas = new QListWidget(d.corpo());
    lancadas->setObjectName(QStringLiteral("lstLancadas"));
    auto *digitada = new QLabel(d.corpo());
    digitada->setObjectName(QStringLiteral("lbDigitada"));
    auto *cabecalho = new QLabel(QStringLiteral("Observação Personalizada"), d.corpo());
    cabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    d.layoutCorpo()->addWidget(cabecalho);
    for (QWidget *w : {static_cast<QWidget *>(itens), static_cast<QWidget *>(permitidas),
                       static_cast<QWidget *>(lancadas), static_cast<QWidget *>(digitada)})
        d.layoutCorpo()->addWidget(w);

    // The typed observation is entered in the dialog itself: a field and its on-screen keys in
    // place of the lists, until it is confirmed or given up.
    auto *painel = new QWidget(d.corpo());
    painel->setObjectName(QStringLiteral("pnlDigitada"));
    auto *layoutPainel = new QVBoxLayout(painel);
    layoutPainel->setContentsMargins(0, 0, 0, 0);
    auto *edDigitada = new QLineEdit(painel);
    edDigitada->setObjectName(QStringLiteral("edDigitada"));
    edDigitada->setMaxLength(40);
    Untfuncoes::Maiusculas(edDigitada);
    layoutPainel->addWidget(edDigitada);
    // Declared ahead of its creation because the key handler captures it by reference; the button
    // exists before the dialog can receive a tap.
    QPushButton *btConfirmarDigitada = nullptr;
    bool tocou = false; // an on-screen key was tapped since the panel opened
    QStringList teclas;
    for (char c = '0'; c <= '9'; ++c)
        teclas << QString(QLatin1Char(c));
    for (char c = 'A'; c <= 'Z'; ++c)
        teclas << QString(QLatin1Char(c));
    teclas << QStringLiteral("Ç") << QStringLiteral(",") << QStringLiteral(".") << QStringLiteral("Espaço") << QStringLiteral("\b");
    QWidget *teclado = d.teclado(teclas, 10, [&](const QString &t) {
        if (t == QLatin1String("\b"))
            edDigitada->backspace();
        else if (edDigitada->text().size() < edDigitada->maxLength())
            edDigitada->insert(t == QLatin1String("Espaço") ? QStringLiteral(" ") : t);
        // Set after the edit and followed by enabling the button, because the edit's own
        // textChanged may just have disabled it. From then on textChanged leaves the button alone,
        // so a text emptied with the on-screen keys can be confirmed.
        tocou = true;
        btConfirmarDigitada->setEnabled(true);
        edDigitada->setFocus();
    });
    d.layoutCorpo()->removeWidget(teclado);
    teclado->setParent(painel);
    layoutPainel->addWidget(teclado);
    auto *botoesPainel = new QHBoxLayout;
    btConfirmarDigitada = new QPushButton(QStringLiteral("Confirmar"), painel);
    btConfirmarDigitada->setObjectName(QStringLiteral("btnConfirmarDigitada"));
    auto *btCancelarDigitada = new QPushButton(QStringLiteral("Cancelar"), painel);
    btCancelarDigitada->setObjectName(QStringLiteral("btnCancelarDigitada"));
    botoesPainel->addWidget(btConfirmarDigitada);
    botoesPainel->addWidget(btCancelarDigitada);
    layoutPainel->addLayout(botoesPainel);
    d.layoutCorpo()->addWidget(painel);
    painel->hide();
    // A typed text waits for its confirmation while the panel is open.
    const auto aguardando = [painel] { return !painel->isHidden(); };
    // Until an on-screen key is tapped, confirming needs a text that is neither empty nor the
    // stored one: with "SEM SAL" stored, "SEM SA" enables the button and typing the L again
    // disables it.
    QObject::connect(edDigitada, &QLineEdit::textChanged, edDigitada, [&](const QString &t) {
        if (!tocou)
            btConfirmarDigitada->setEnabled(!t.isEmpty() && t != regras.Digitada());
    });
    // Two action buttons are appended further down, and mostrarListas sees them because it
    // captures this list by reference. The item list and "Fechar" stay out of it and remain
    // visible, so their handlers must check aguardando().
    QList<QWidget *> listas{permitidas, lancadas, digitada};
    const auto mostrarListas = [&](bool sim) {
        for (QWidget *w : listas)
            w->setVisible(sim);
        painel->setVisible(!sim);
        cabecalho->setText(sim ? QStringLiteral("Observação Personalizada") : QStringLiteral("Observação Digitada"));
    };

    auto mostrar = [&] {
        preencher(permitidas, ObservacaoItem::Permitidas(regras.ProdutoAtual()), false);
        preencher(lancadas, regras.Lancadas(), false);
        digitada->setText(regras.Digitada());
    };
    const auto recusarSemConfirmar = [&] {
        Untfuncoes::Mensagem(kAtencao, QStringLiteral("É necessário confirmar a observação."));
        edDigitada->setFocus();
    };
    // Changing item while a typed text waits is refused, because confirming stores the text on the
    // item regras is positioned on.
    QObject::connect(itens, &QListWidget::currentRowChanged, itens, [&](int row) {
        if (row < 0)
            return;
        const int numero = itens->item(row)->data(Qt::UserRole).toInt();
        if (aguardando() && numero != ativo) {
            // Back to the item whose typed text waits.
            for (int i = 0; i < itens->count(); ++i)
                if (itens->item(i)->data(Qt::UserRole).toInt() == ativo) {
                    // Keeps setCurrentRow from calling this handler again in the middle of the
                    // refusal.
                    const QSignalBlocker bloqueio(itens);
                    itens->setCurrentRow(i);
                }
            recusarSemConfirmar();
            return;
        }
        if (!regras.LocalizarItem(numero)) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Item não encontrado."));
            return;
        }
        ativo = numero;
        mostrar();
    });
    // Code and text are read from the row before mostrar() runs, which rebuilds this list and
    // deletes the row.
    QObject::connect(permitidas, &QListWidget::itemClicked, permitidas, [&](QListWidgetItem *it) {
        (void)regras.Alternar(it->data(Qt::UserRole).toInt(), it->text()); // a failure was shown or logged by the data module
        marcarCupom(cdsCupom, regras);
        mostrar();
    });
    QObject::connect(lancadas, &QListWidget::itemClicked, lancadas, [&](QListWidgetItem *it) {
        // declined: the observation stays
        (void)regras.ExcluirPerguntando(it->data(Qt::UserRole).toInt(), ObservacaoItem::Exclusao::TouchLancada);
        marcarCupom(cdsCupom, regras);
        mostrar();
    });
    auto excluirTudo = [&] {
        if (Untfuncoes::Confirmar(QStringLiteral("Excluir todas observações deste item?"), false, 2)) {
            regras.ExcluirTodas(ObservacaoItem::Exclusao::TouchTodas);
            marcarCupom(cdsCupom, regras);
            mostrar();
        }
    };
    const auto fecharPainel = [&] {
        edDigitada->clear();
        mostrarListas(true);
        permitidas->setFocus();
    };
    auto digitar = [&] {
        tocou = false;
        mostrarListas(false);
        edDigitada->setText(regras.Digitada());
        // Needed even after setText: an empty stored text put into an empty field emits no
        // textChanged, so the button could keep its state from the last opening.
        btConfirmarDigitada->setEnabled(false);
        edDigitada->setFocus();
    };
    QObject::connect(btConfirmarDigitada, &QPushButton::clicked, btConfirmarDigitada, [&] {
        // Stored before the panel closes, since fecharPainel empties the field.
        regras.GravarDigitada(edDigitada->text(), true);
        fecharPainel();
        mostrar();
    });
    QObject::connect(btCancelarDigitada, &QPushButton::clicked, btCancelarDigitada, [&] { fecharPainel(); });
    auto fechar = [&] {
        if (aguardando()) {
            recusarSemConfirmar();
            return;
        }
        // PodeFechar is asked with the last item as the current one, whatever item was in work.
        // With item 2 in work out of 5, regras goes to 5 for the check; if refused it returns to
        // 2, which matches the highlighted row.
        cdsCupom->Last();
        (void)regras.LocalizarItem(int(cdsCupom->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger())); // the last item of the list
        if (regras.PodeFechar(OBS_OBRIGATORIA))
            d.accept();
        else
            (void)regras.LocalizarItem(ativo); // back to the item in work
    };
    const QString f4 = ExibirTeclaAtalho ? QStringLiteral(" (F4)") : QString();
    const QString f7 = ExibirTeclaAtalho ? QStringLiteral(" (F7)") : QString();
    listas << d.botao(QStringLiteral("Excluir observações do item") + f4, excluirTudo)
           << d.botao(QStringLiteral("Observação Digitada"), digitar);
    d.botao(QStringLiteral("Fechar") + f7, fechar);
    // Esc steps back to the previous control; the dialog closes by "Fechar" alone.
    d.aoCancelar = [&d] {
        // Walks the circular focus chain backwards to the first control that is visible, enabled
        // and reachable by Tab. The walk ends on coming round to its start, so with no other
        // candidate the focus stays.
        QWidget *atual = d.focusWidget();
        for (QWidget *w = atual ? atual->previousInFocusChain() : nullptr; w && w != atual; w = w->previousInFocusChain())
            if (w->window() == &d && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::BacktabFocusReason);
                return;
            }
    };
    d.aoConfirmar = [&] {
        // With the panel open Enter stands for "Confirmar" and obeys its disabled state.
        if (aguardando()) {
            if (btConfirmarDigitada->isEnabled())
                btConfirmarDigitada->click();
            return;
        }
        // Raising the list's own signal sends Enter through the same path as a tap on the row.
        if (permitidas->hasFocus() && permitidas->currentItem())
            emit permitidas->itemClicked(permitidas->currentItem());
    };
    d.aoTecla = [&](int key, const QString &) {
        // F4 is held back while a typed text waits, as its button is hidden then; F7 needs no such
        // test because fechar makes it.
        if (key == Qt::Key_F4 && !aguardando()) {
            excluirTudo();
            return true;
        }
        if (key == Qt::Key_F7) {
            fechar();
            return true;
        }
        return false;
    };
    mostrar();
    permitidas->setFocus();
    d.exec();
    return true;
}

// The menu closes after either dialog has been shown, even if that was left without a change. It
// stays open when the choice was refused for lack of an item or of a registered observation.
void TfrmTouchMenuObservacao::ExibirForm(ClientDataSet *cdsCupom, bool ExibirTeclaAtalho)
{
    DialogoVenda d(QStringLiteral("Menu Observação"));
    d.setObjectName(QStringLiteral("frmTouchMenuObservacao"));
    d.rodapeVenda();
    d.botao(QStringLiteral("Digitada"), [&] {
        if (!cdsCupom || cdsCupom->IsEmpty()) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Item não lançado."));
            return;
        }
        ObservacaoItem regras;
        if (!regras.LocalizarItem(int(cdsCupom->FieldByName(QStringLiteral("VIT_NUMLANCTO")).asInteger()))) {
            Untfuncoes::Mensagem(kAtencao, QStringLiteral("Item não lançado."));
            return;
        }
        // The item is the sale's current one: the kitchen's name of its product is shown.
        (void)editarDigitada(regras, Untfuncoes::RetoDescProdVendItem()); // left: nothing changes
        d.accept();
    });
    d.botao(QStringLiteral("Personalizada"), [&] {
        if (TfrmTouchObsItem::ExibirForm(cdsCupom, false, false, ExibirTeclaAtalho))
            d.accept();
    });
    d.botao(QStringLiteral("Fechar [ESC]"), [&] { d.reject(); });
    d.execSobreFundo();
}
