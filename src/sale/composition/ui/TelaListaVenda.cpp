/*
 * Builds the common frame of the sale's full-screen list pickers: a title bar, a large caption, a
 * content column that takes the spare height and a footer. The constructor creates the content
 * layout, so derived classes fill it through conteudo() and lista() from their own constructors.
 * Enter, the confirm hook and a double click on a row all end in the virtual tomar(), and
 * cancelling ends in cancelar(), so a derived class decides in one place what taking a row means.
 */
#include "sale/composition/ui/TelaListaVenda.h"

#include "kit/Barras.h"
#include "kit/ShellHooks.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QTimer>

TelaListaVenda::TelaListaVenda(const QString &titulo, int tipoVenda, QWidget *parent) : DialogoVenda(titulo, parent)
{
    if (auto *faixa = findChild<QWidget *>(QStringLiteral("pnlTitulo"), Qt::FindDirectChildrenOnly))
        faixa->hide();
    layoutCorpo()->setContentsMargins(0, 0, 0, 0);
    auto *pnlTitulo = new QWidget(corpo());
    pnlTitulo->setObjectName(QStringLiteral("pnlTituloLista"));
    Untfuncoes::CriarBarraTitulo(pnlTitulo, tipoVenda >= 1 && tipoVenda <= 5 ? tipoVenda : 0, false, false, false);
    if (auto *relogio = pnlTitulo->findChild<QTimer *>(QStringLiteral("tmrHora")))
        relogio->setInterval(30000);
    layoutCorpo()->addWidget(pnlTitulo);
    auto *titulo1 = new QLabel(titulo, corpo());
    titulo1->setObjectName(QStringLiteral("lblTituloTela"));
    QFont f = titulo1->font();
    f.setPointSize(16);
    f.setBold(true);
    titulo1->setFont(f);
    titulo1->setContentsMargins(16, 8, 16, 0);
    layoutCorpo()->addWidget(titulo1);
    m_conteudo = new QVBoxLayout;
    m_conteudo->setContentsMargins(16, 8, 16, 8);
    m_conteudo->setSpacing(8);
    layoutCorpo()->addLayout(m_conteudo, 1);
    linhaBotoes()->setContentsMargins(16, 0, 16, 0);
    auto *pnlRodape = new QWidget(corpo());
    pnlRodape->setObjectName(QStringLiteral("pnlRodape"));
    Untfuncoes::CriarBarraRodape(pnlRodape, true, false);
    layoutCorpo()->addWidget(pnlRodape);

    // The lambdas call the virtual methods only when the hook fires, after construction, so the
    // derived class's override is reached.
    aoConfirmar = [this] { tomar(); };
    aoCancelar = [this] { cancelar(); };
    aoTecla = [](int key, const QString &) {
        if (QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return key == Qt::Key_Delete; // Ctrl+Delete deletes nothing here
        if (key == Qt::Key_F12) {
            (void)Untfuncoes::MenuFiscal(); // refuses by itself while a coupon is open
            return true;
        }
        return false;
    };
    const QRect tela = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, 1024, 768);
    // The window is never smaller than 1024 by 700: an 800 by 600 screen still gets 1024 by 700, a
    // 1920 by 1040 area is filled.
    resize(qMax(1024, tela.width()), qMax(700, tela.height()));
}

QTableView *TelaListaVenda::lista(QAbstractItemModel *modelo, const QStringList &titulos, const QList<int> &larguras)
{
    auto *v = new QTableView(corpo());
    // The view does not own the model; its parent must keep it alive as long as the list.
    v->setModel(modelo);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionBehavior(QAbstractItemView::SelectRows);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->verticalHeader()->hide();
    v->setMinimumSize(640, 260);
    QFont f = v->font();
    f.setPointSize(13);
    v->setFont(f);
    // Captions are written into the model, which must already have these columns. value() gives 0
    // past the end of `larguras`, so columns without a width stretch too: {90, 0, 160} fixes the
    // outer two and stretches the middle one.
    for (int c = 0; c < titulos.size(); ++c) {
        modelo->setHeaderData(c, Qt::Horizontal, titulos[c]);
        if (larguras.value(c) > 0)
            v->setColumnWidth(c, larguras[c]);
        else
            v->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Stretch);
    }
    connect(v, &QTableView::doubleClicked, this, [this] { tomar(); });
    m_conteudo->addWidget(v, 1);
    return v;
}
