/*
 * Builds the field rows that batch screens have in common and controls how such a screen may
 * close. Both closeEvent and reject go through confirmarFechamento, which refuses while the
 * advanced panel is visible and otherwise offers a save through the hooks the derived screen
 * implements. A granted close is remembered, so if one exit path leads into the other the operator
 * is not asked twice.
 */
#include "backoffice/catalogue/ui/CatalogueBatchScreen.h"

#include "backoffice/catalogue/ui/EscolhaCatalogoVenda.h"
#include "core/Untfuncoes_dialog.h"

#include <QCloseEvent>
#include <QBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

CatalogueBatchScreen::CatalogueBatchScreen(const QString &titulo, QWidget *parent) : DialogoMendro(titulo, parent, true) {}

void CatalogueBatchScreen::criarCamposGrupo(const QString &NomeCodigo, const char *NomeBotao, const QString &NomeDescricao,
                                            QLineEdit *&codigo, QPushButton *&pesquisa, QLineEdit *&descricao)
{
    codigo = new QLineEdit(corpo());
    codigo->setObjectName(NomeCodigo);
    EscolhaCatalogoVenda::SoDigitos(codigo, 4);
    pesquisa = EscolhaCatalogoVenda::Botao(corpo(), NomeBotao, QStringLiteral("[F2]"));
    descricao = new QLineEdit(corpo());
    descricao->setObjectName(NomeDescricao);
    descricao->setReadOnly(true);
    descricao->setFocusPolicy(Qt::NoFocus);
}

void CatalogueBatchScreen::mostrarAvancado(bool Mostrar, std::initializer_list<QWidget *> Travados)
{
    // The derived screen must have created pnlAvancado before this call; confirmarFechamento, by
    // contrast, accepts a null panel.
    pnlAvancado->setVisible(Mostrar);
    for (QWidget *w : Travados)
        w->setEnabled(!Mostrar);
}

QHBoxLayout *CatalogueBatchScreen::criarFiltroDescricao(const QString &Rotulo, QLineEdit *&edtFiltroDescr, bool Maiusculas)
{
    auto *filtro = new QHBoxLayout;
    filtro->addWidget(new QLabel(Rotulo));
    edtFiltroDescr = new QLineEdit(corpo());
    edtFiltroDescr->setObjectName(QStringLiteral("edtFiltroDescr"));
    edtFiltroDescr->setMaxLength(40);
    if (Maiusculas)
        EscolhaCatalogoVenda::Maiusculas(edtFiltroDescr);
    filtro->addWidget(edtFiltroDescr, 1);
    return filtro;
}

void CatalogueBatchScreen::criarOrdenacao(QBoxLayout *linha, QRadioButton *&rbCodigo, QRadioButton *&rbDescricao)
{
    rbCodigo = new QRadioButton(QStringLiteral("Código"), corpo());
    rbCodigo->setObjectName(QStringLiteral("rbCodigo"));
    rbCodigo->setChecked(true);
    rbDescricao = new QRadioButton(QStringLiteral("Descrição"), corpo());
    rbDescricao->setObjectName(QStringLiteral("rbDescricao"));
    linha->addWidget(rbCodigo);
    linha->addWidget(rbDescricao);
}

void CatalogueBatchScreen::exibir(bool Automatico, const std::function<QString()> &ajuda)
{
    // The timer is armed before the screen opens because its shot is delivered by the event loop.
    // The lambda holds its own copy of ajuda, and with this as context the shot is dropped if the
    // screen is destroyed first.
    if (Automatico)
        QTimer::singleShot(200, this, [ajuda] { Untfuncoes::Mensagem(QStringLiteral("AJUDA"), ajuda()); });
    execSobreFundo();
}

QString CatalogueBatchScreen::perguntaSalvar() const
{
    return QStringLiteral("Deseja salvar alterações?");
}

bool CatalogueBatchScreen::confirmarFechamento()
{
    if (m_fechamentoConfirmado)
        return true;
    if (pnlAvancado && pnlAvancado->isVisible())
        return false;
    // The order of the tests matters: salvarAoFechar runs only after a yes. A no closes without
    // saving, and only a yes whose save returns false keeps the screen open.
    if (perguntarAoFechar() && Untfuncoes::Confirmar(perguntaSalvar()) && !salvarAoFechar())
        return false;
    // Set only once the close is granted, so a refused attempt asks again next time.
    m_fechamentoConfirmado = true;
    return true;
}

void CatalogueBatchScreen::closeEvent(QCloseEvent *e)
{
    if (!confirmarFechamento()) {
        // An ignored close event leaves the window open.
        e->ignore();
        return;
    }
    DialogoMendro::closeEvent(e);
}

void CatalogueBatchScreen::reject()
{
    if (confirmarFechamento())
        DialogoMendro::reject();
}
