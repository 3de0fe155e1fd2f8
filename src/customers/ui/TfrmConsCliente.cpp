/*
 * Lets the user pick a customer by document, name or phone, or register a new one, and returns the
 * code, phone and document. ConsultaCliente owns the list and the rules; the dialog copies that
 * list into a table whose current row is the cursor for typing, arrows, tiles and confirmation
 * alike. Table row r is therefore list element r, and a change of kind must reload the list before
 * the table is filled again. The touch form hides the table behind tiles and adds an on-screen
 * keyboard. With an empty list no dialog opens, and the caller may be led straight to
 * registration.
 */
#include "customers/ui/TfrmConsCliente.h"
#include "kit/DialogoVenda.h"

#include "core/Untfuncoes_validation.h"
#include "customers/ConsultaCliente.h"
#include "kit/DialogoMendro.h"
#include "kit/TInterface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {

struct TipoConsulta
{
    QChar codigo;
    const char *nome;
    const char *nomeTouch;
    // An empty mask means free text. The null of the CNPJ entry is never used as a mask, because
    // aplicarTipo takes that one from MascaraCnpj.
    const char *mascara; // the CNPJ's is the one every CNPJ field takes
};
// The position in this table is also the index in cbTipo and in m_botoesTipo, so an entry added or
// moved here shifts all three together. In the CPF mask each 9 is a required digit and the
// character after the semicolon is drawn in the places still blank.
const TipoConsulta kTiposConsulta[] = {{u'C', "CPF", "CPF", "999.999.999-99;_"},
                       {u'J', "CNPJ", "CNPJ", nullptr},
                       {u'N', "NOME", "Nome", ""},
                       {u'T', "TELEFONE", "Telefone", ""}};

// The CPF and CNPJ kinds share a title. Tipo 'S', where the user chooses the kind in the dialog,
// falls to the default.
QString tituloConsulta(const TelasCliente::Consulta &c)
{
    switch (c.Tipo.unicode()) {
    case u'C':
    case u'J': return QStringLiteral("Consulta de Cliente por CPF / CNPJ");
    case u'N': return QStringLiteral("Consulta de Cliente por Nome");
    case u'T': return QStringLiteral("Consulta de Cliente por Telefone");
    default: return c.Touch ? QStringLiteral("Consulta de Clientes") : QStringLiteral("Consulta de Cliente");
    }
}

class TelaConsCliente : public DialogoMendro
{
public:
    // The query is held by reference and must outlive the dialog; ExibirForm ensures this by
    // declaring it first. The request itself is copied.
    TelaConsCliente(ConsultaCliente &consulta, const TelasCliente::Consulta &c) : DialogoMendro(tituloConsulta(c)), m_consulta(consulta), m_c(c)
    {
        setObjectName(c.Touch ? QStringLiteral("frmTouchConscliente") : QStringLiteral("frmConsCliente"));
        auto *linha = new QHBoxLayout;
        layoutCorpo()->addLayout(linha);
        cbTipo = new QComboBox(corpo());
        cbTipo->setObjectName(QStringLiteral("cbTipo"));
        for (const TipoConsulta &t : kTiposConsulta)
            cbTipo->addItem(QString::fromLatin1(c.Touch ? t.nomeTouch : t.nome), QVariant(t.codigo));
        cbTipo->setToolTip(QStringLiteral("Alternar (F8)"));
        linha->addWidget(cbTipo);
        edtConsulta = new QLineEdit(corpo());
        edtConsulta->setObjectName(QStringLiteral("edtConsulta"));
        linha->addWidget(edtConsulta, 1);
        btnIncluir = new QPushButton(c.Touch ? QStringLiteral("Incluir") : QStringLiteral("Cadastrar cliente [F3]"), corpo());
        btnIncluir->setObjectName(QStringLiteral("btnIncluir"));
        linha->addWidget(btnIncluir);

        // Touch: the kinds as buttons (the one in force in bold) and an on-screen keyboard.
        if (c.Touch) {
            auto *tipos = new QHBoxLayout;
            layoutCorpo()->addLayout(tipos);
            for (int i = 0; i < int(std::size(kTiposConsulta)); ++i) {
                auto *b = new QPushButton(QString::fromLatin1(kTiposConsulta[i].nomeTouch), corpo());
                b->setObjectName(QStringLiteral("btnTipo") + QChar(kTiposConsulta[i].codigo));
                // Without focus of their own, the buttons leave the caret in the search field when
                // tapped.
                b->setFocusPolicy(Qt::NoFocus);
                b->setVisible(c.Tipo == u'S');
                // The buttons work through the hidden combo, so both forms change the kind along
                // one path. Tapping the kind already in force changes no index and so keeps the
                // typed text.
                QObject::connect(b, &QPushButton::clicked, this, [this, i] { cbTipo->setCurrentIndex(i); });
                tipos->addWidget(b);
                m_botoesTipo.push_back(b);
            }
        }
        grid = new QTableWidget(0, 3, corpo());
        grid->setObjectName(QStringLiteral("grdCliente"));
        grid->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("CPF/CNPJ"), QStringLiteral("Telefone")});
        grid->setSelectionBehavior(QAbstractItemView::SelectRows);
        grid->setSelectionMode(QAbstractItemView::SingleSelection);
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->verticalHeader()->hide();
        grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
        grid->setMinimumSize(640, 360);
        layoutCorpo()->addWidget(grid);
        // Touch: the customers as tiles over the item gradient, a page at a time; the table stays
        // behind them as the list's cursor.
        if (c.Touch)
            montarTiles(c.Chave.isEmpty() ? 5 : 10);
        if (c.Touch)
            montarTeclado();
        auto *botoes = new QHBoxLayout;
        layoutCorpo()->addLayout(botoes);
        botoes->addStretch();
        btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), corpo());
        btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
        estiloBotaoPrincipal(btnConfirmar);
        btnFechar = new QPushButton(c.Touch ? QStringLiteral("Fechar") : QStringLiteral("Cancelar"), corpo());
        btnFechar->setObjectName(QStringLiteral("btnFechar"));
        botoes->addWidget(btnConfirmar);
        botoes->addWidget(btnFechar);

        // 'S' makes the dialog a chooser of kinds; with another Tipo the kind is fixed by the
        // caller.
        const bool escolhedor = c.Tipo == u'S';
        cbTipo->setVisible(escolhedor && !c.Touch);
        // Keyboard: the chooser has no cancel panel, a fixed kind shows its list and "Cancelar"
        // alone (Enter and a double click choose); the touch dialog keeps both buttons.
        btnConfirmar->setVisible(c.Touch);
        btnFechar->setVisible(c.Touch || !escolhedor);
        btnIncluir->setVisible(escolhedor || c.Touch);
        // A fixed kind with a key is a pure pick list.
        edtConsulta->setVisible(escolhedor || (c.Touch && c.Chave.isEmpty()));
        if (m_teclado)
            m_teclado->setVisible(edtConsulta->isVisible());
        if (!c.Chave.isEmpty())
            edtConsulta->setText(c.Chave);
        // The combo is brought into line with the query before its signal is connected, so
        // MudarTipo is not called for a list already loaded. That is why aplicarTipo and preencher
        // are then called by hand.
        for (int i = 0; i < int(std::size(kTiposConsulta)); ++i)
            if (kTiposConsulta[i].codigo == consulta.tipo())
                cbTipo->setCurrentIndex(i);
        aplicarTipo();
        preencher();

        QObject::connect(cbTipo, &QComboBox::currentIndexChanged, this, [this] {
            // MudarTipo has to come first, since preencher copies whatever list the query holds at
            // that moment.
            m_consulta.MudarTipo(cbTipo->currentData().toChar());
            aplicarTipo();
            preencher();
        });
        // setText does not raise textEdited, so teclaTouch has to call localizar itself after
        // rebuilding a document.
        QObject::connect(edtConsulta, &QLineEdit::textEdited, this, [this] { localizar(); });
        QObject::connect(grid, &QTableWidget::cellDoubleClicked, this, [this] { escolher(true); });
        if (c.Touch) {
            QObject::connect(grid, &QTableWidget::itemSelectionChanged, this, [this] { mostrarTiles(); });
            // preencher selected the first row before this signal was connected, so the first page
            // has to be drawn explicitly.
            mostrarTiles();
        }
        // On the touch form Confirmar also checks the customer's street, as a tap on a tile does.
        QObject::connect(btnConfirmar, &QPushButton::clicked, this, [this] { escolher(m_c.Touch); });
        QObject::connect(btnFechar, &QPushButton::clicked, this, [this] { sair(); });
        QObject::connect(btnIncluir, &QPushButton::clicked, this, [this] { incluir(); });
        edtConsulta->installEventFilter(this);
        (edtConsulta->isVisible() ? static_cast<QWidget *>(edtConsulta) : grid)->setFocus();
    }

    // Filled by escolher or incluir just before accept, so it is meaningful only after exec
    // returned Accepted.
    ClienteConsultado escolhido;

protected:
    // The touch title bar's close is "Fechar": a tab card that requires a customer stays.
    void fecharPelaBarra() override { sair(); }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Up and Down move the table's cursor while the caret stays in the search field, so typing
        // and browsing can be mixed.
        if (o == edtConsulta && e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Up || k == Qt::Key_Down) {
                // With 5 rows, Down on row 4 stays on 4 and Up on row 0 stays on 0; with no
                // current row (-1) Down lands on 0. The inner max keeps the upper bound from
                // becoming -1 on an empty table, for which clamp would be undefined.
                const int r = std::clamp(grid->currentRow() + (k == Qt::Key_Up ? -1 : 1), 0, std::max(0, grid->rowCount() - 1));
                if (grid->rowCount() > 0)
                    grid->selectRow(r);
                return true;
            }
        }
        return DialogoMendro::eventFilter(o, e);
    }
    void keyPressEvent(QKeyEvent *e) override
    {
        // The keypad modifier is not in this list, so the Enter of the numeric keypad still
        // confirms.
        if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
            return DialogoMendro::keyPressEvent(e);
        switch (e->key()) {
        case Qt::Key_Return:
        // Enter on the physical keyboard chooses without the street check, unlike a double click,
        // a tile or the on-screen Enter.
        case Qt::Key_Enter: escolher(false); return;
        case Qt::Key_Escape: sair(); return;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // the tiles stand for the list: the arrows move its cursor
            if (!m_tiles.empty() && grid->rowCount() > 0) {
                // The row count was tested above, so the upper bound cannot fall below 0.
                grid->selectRow(std::clamp(grid->currentRow() + (e->key() == Qt::Key_Up ? -1 : 1), 0, grid->rowCount() - 1));
                return;
            }
            return DialogoMendro::keyPressEvent(e);
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (!m_tiles.empty()) {
                paginar(e->key() == Qt::Key_PageUp ? -1 : 1);
                return;
            }
            return DialogoMendro::keyPressEvent(e);
        case Qt::Key_F3:
            // The shortcut follows the button: where registration is not offered, F3 is swallowed
            // without effect.
            if (btnIncluir->isVisible())
                incluir();
            return;
        case Qt::Key_F8:
            // The remainder closes the circle: with 4 kinds, index 3 (TELEFONE) goes to (3 + 1) %
            // 4 = 0, CPF.
            if (cbTipo->isVisible())
                cbTipo->setCurrentIndex((cbTipo->currentIndex() + 1) % cbTipo->count());
            return;
        default: return DialogoMendro::keyPressEvent(e);
        }
    }

private:
    // Builds the tile panel. The table is hidden but keeps the rows and the current row, from
    // which mostrarTiles paints. The caller asks for 5 tall tiles, or for 10 lower ones when a
    // search key was given.
    void montarTiles(int quantos)
    {
        grid->hide();
        auto *painel = new QWidget(corpo());
        painel->setObjectName(QStringLiteral("pnlTiles"));
        auto *h = new QHBoxLayout(painel);
        h->setContentsMargins(0, 0, 0, 0);
        auto *coluna = new QVBoxLayout;
        coluna->setSpacing(4);
        h->addLayout(coluna, 1);
        const QString fundo = QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);")
                                  .arg(MendroInterface->ColorItemFrom.name(), MendroInterface->ColorItemTo.name());
        // Both styles are prepared once; mostrarTiles then just picks the one with the thick
        // border and bold text for the current customer.
        m_estiloTile = QStringLiteral("QPushButton { %1 text-align: left; padding: 4px 10px; border: 1px solid %2; }")
                           .arg(fundo, MendroInterface->corEscura.name());
        m_estiloTileAtual = QStringLiteral("QPushButton { %1 text-align: left; padding: 4px 10px; border: 3px solid %2; font-weight: bold; }")
                                .arg(fundo, MendroInterface->corDestaque.name());
        for (int i = 0; i < quantos; ++i) {
            auto *t = new QPushButton(painel);
            t->setObjectName(QStringLiteral("tileCliente%1").arg(i));
            t->setFocusPolicy(Qt::NoFocus);
            t->setMinimumHeight(quantos > 5 ? 44 : 64);
            t->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
            QObject::connect(t, &QPushButton::clicked, this, [this, i] {
                // The row is worked out at the tap, because the same tile serves different
                // customers as pages turn: with m_topo 5, tile 2 stands for row 7.
                const int r = m_topo + i;
                if (r >= grid->rowCount())
                    return;
                // escolher reads the table's current row, so the row must be selected before it is
                // called.
                grid->selectRow(r);
                escolher(true);
            });
            coluna->addWidget(t);
            m_tiles.push_back(t);
        }
        auto *paginas = new QVBoxLayout;
        h->addLayout(paginas);
        const auto pagina = [&](const char *nome, const QString &legenda, int sentido) {
            auto *b = new QPushButton(legenda, painel);
            b->setObjectName(QString::fromLatin1(nome));
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumSize(64, 64);
            // sentido is captured by value because the click comes long after this builder has
            // returned.
            QObject::connect(b, &QPushButton::clicked, this, [this, sentido] { paginar(sentido); });
            paginas->addWidget(b);
        };
        pagina("btnPaginaAcima", QStringLiteral("▲"), -1);
        paginas->addStretch(1);
        pagina("btnPaginaAbaixo", QStringLiteral("▼"), 1);
        layoutCorpo()->addWidget(painel);
    }
    // The page of tiles that holds the current customer, that customer marked.
    void mostrarTiles()
    {
        if (m_tiles.empty())
            return;
        const int n = int(m_tiles.size());
        const int atual = grid->currentRow();
        // Scrolls just far enough to bring the cursor into view. With 5 tiles and m_topo 0, moving
        // to row 5 gives 5 - 5 + 1 = 1, so rows 1 to 5 are shown. With no current row (-1) neither
        // branch applies.
        if (atual >= 0 && atual < m_topo)
            m_topo = atual;
        else if (atual >= m_topo + n)
            m_topo = atual - n + 1;
        // Keeps the last page full: 12 customers on 5 tiles allow a top of at most 7. A list
        // shorter than the page gives 0.
        m_topo = std::clamp(m_topo, 0, std::max(0, grid->rowCount() - n));
        const auto &lista = m_consulta.clientes();
        const bool documento = m_c.Tipo == u'S';
        for (int i = 0; i < n; ++i) {
            QPushButton *t = m_tiles[size_t(i)];
            const int r = m_topo + i;
            // Tiles past the end of the list are hidden, and the continue below keeps them from
            // reading beyond it.
            t->setVisible(r < int(lista.size()));
            if (r >= int(lista.size()))
                continue;
            const ClienteConsultado &cli = lista[size_t(r)];
            // Name and phone take a line each; the document is added as a third line only when the
            // user chooses the kind of search.
            QString texto = cli.CLI_NOME + QLatin1Char('\n') + cli.CLI_FONE;
            if (documento)
                texto += QLatin1Char('\n') + cli.DOC_DOCUMENTO;
            t->setText(texto);
            t->setStyleSheet(r == atual ? m_estiloTileAtual : m_estiloTile);
        }
    }
    // A page up or down: the cursor moves a page of tiles.
    void paginar(int sentido)
    {
        if (grid->rowCount() == 0)
            return;
        const int n = int(m_tiles.size());
        // With 12 rows, 5 tiles, the cursor on row 2 and the top at 0, a page down gives row 7 and
        // top 5, so the cursor keeps its place on the page.
        const int alvo = std::clamp(grid->currentRow() + sentido * n, 0, grid->rowCount() - 1);
        // m_topo must change before selectRow, whose signal runs mostrarTiles. From the old top of
        // 0 that method would scroll to 7 - 5 + 1 = 3 instead of turning a whole page.
        m_topo = std::clamp(m_topo + sentido * n, 0, std::max(0, grid->rowCount() - n));
        grid->selectRow(alvo);
        // Selecting a row that is already selected raises no signal, as when the cursor stands on
        // the last row, so the tiles are redrawn here as well.
        mostrarTiles();
    }
    void montarTeclado()
    {
        m_teclado = new QWidget(corpo());
        m_teclado->setObjectName(QStringLiteral("pnlTeclado"));
        auto *g = new QGridLayout(m_teclado);
        // The four rows have ten keys each, and the widths 4 + 2 + 2 + 2 of the bottom row fill
        // the same ten columns.
        const QStringList linhas{QStringLiteral("1234567890"), QStringLiteral("QWERTYUIOP"), QStringLiteral("ASDFGHJKLÇ"),
                                 QStringLiteral("ZXCVBNM/-.")};
        // nome is both the suffix of the object name and the value handed to teclaTouch, which
        // compares it with "Espaco", "apagar", "Limpar" and "Enter". Renaming one of these here
        // means changing it there too.
        const auto tecla = [&](const QString &legenda, const QString &nome, int l, int c, int largura = 1) {
            auto *b = new QPushButton(legenda, m_teclado);
            b->setObjectName(QStringLiteral("tecla_") + nome);
            // A key that took the focus would pull it out of the search field at every tap.
            b->setFocusPolicy(Qt::NoFocus);
            b->setMinimumHeight(40);
            QObject::connect(b, &QPushButton::clicked, this, [this, nome] { teclaTouch(nome); });
            g->addWidget(b, l, c, 1, largura);
        };
        for (int l = 0; l < int(linhas.size()); ++l)
            for (int c = 0; c < int(linhas[l].size()); ++c)
                tecla(linhas[l].mid(c, 1), linhas[l].mid(c, 1), l, c);
        tecla(QStringLiteral("Espaço"), QStringLiteral("Espaco"), 4, 0, 4);
        tecla(QStringLiteral("←"), QStringLiteral("apagar"), 4, 4, 2);
        tecla(QStringLiteral("Limpar"), QStringLiteral("Limpar"), 4, 6, 2);
        tecla(QStringLiteral("Enter"), QStringLiteral("Enter"), 4, 8, 2);
        layoutCorpo()->addWidget(m_teclado);
    }
    // Matches the cases in which aplicarTipo puts a document mask on the field: a fixed kind is
    // typed without a mask, even for CPF or CNPJ.
    bool documentoMascarado() const
    {
        const QChar t = cbTipo->currentData().toChar();
        return m_c.Tipo == u'S' && (t == u'C' || t == u'J');
    }
    // A key of the on-screen keyboard. Under the CPF or CNPJ mask only digits count (and letters in
    // a CNPJ's first twelve places), rebuilt over the mask (11 or 14 at most); elsewhere the
    // caption is typed while the field has room.
    void teclaTouch(const QString &k)
    {
        if (k == QLatin1String("Enter")) {
            escolher(true);
            return;
        }
        if (k == QLatin1String("Limpar")) {
            // The cursor goes back to the first customer, and localizar is not run for the emptied
            // field.
            edtConsulta->clear();
            if (grid->rowCount() > 0)
                grid->selectRow(0);
            return;
        }
        if (documentoMascarado()) {
            QString digitos;
            // The field's text still holds the mask's separators, so they are filtered out before
            // counting: "123.4" yields the four digits 1234.
            for (QChar ch : edtConsulta->text())
                if (ch.isLetterOrNumber())
                    digitos += ch;
            const bool cnpj = cbTipo->currentData().toChar() == u'J';
            const int maximo = cnpj ? 14 : 11;
            // The test for codes below 128 shuts out the keyboard's Ç, which isLetter would
            // accept.
            const bool letra = k.size() == 1 && k.at(0).isLetter() && k.at(0).unicode() < 128;
            if (k == QLatin1String("apagar"))
                digitos.chop(1);
            else if (k.size() == 1 && (k.at(0).isDigit() || (cnpj && letra && digitos.size() < 12)) && digitos.size() < maximo)
                digitos += k.toUpper();
            else
                return;
            // Setting the bare characters makes the mask lay them out again: 1234 appears as
            // 123.4__.___-__ in a CPF. The caret is then placed from what DocumentoDigitado
            // returns, since setText does not leave it where typing continues.
            edtConsulta->setText(digitos);
            edtConsulta->setCursorPosition(ConsultaCliente::DocumentoDigitado(edtConsulta->text()).size());
        } else if (k == QLatin1String("apagar")) {
            DialogoVenda::apagarUltimo(edtConsulta);
        } else {
            const QString texto = k == QLatin1String("Espaco") ? QStringLiteral(" ") : k;
            if (edtConsulta->text().size() + texto.size() > edtConsulta->maxLength())
                return;
            // Moving to the end also drops any selection, so the character is appended and does
            // not replace selected text.
            edtConsulta->end(false);
            edtConsulta->insert(texto);
        }
        localizar();
    }
    // Prepares the search field for the kind now in the combo and discards what was typed for the
    // previous one. The loop over the buttons does nothing on the keyboard form, which has none.
    void aplicarTipo()
    {
        const int i = cbTipo->currentIndex();
        for (int b = 0; b < int(m_botoesTipo.size()); ++b) {
            QFont f = m_botoesTipo[size_t(b)]->font();
            f.setBold(b == i);
            m_botoesTipo[size_t(b)]->setFont(f);
        }
        edtConsulta->clear();
        const TipoConsulta &tipo = kTiposConsulta[i];
        const QString mascara = tipo.codigo == u'J' ? Untfuncoes::MascaraCnpj(QLatin1Char('_')) : QString::fromLatin1(tipo.mascara);
        // Masks apply only to the chooser; with a fixed kind an empty mask leaves the field free.
        edtConsulta->setInputMask(m_c.Tipo == u'S' ? mascara : QString());
        // Must follow setInputMask: a mask governs the length while it is set, and removing it
        // restores the default of 32767. In the opposite order, going from CPF to NOME would lose
        // the limit of 40.
        edtConsulta->setMaxLength(kTiposConsulta[i].codigo == u'N' ? 40 : 32767);
        edtConsulta->setCursorPosition(0);
    }
    // Copies the query's list in its own order, which lets the other methods use a table row as an
    // index into clientes. The table owns its items and deletes the ones that setItem replaces.
    void preencher()
    {
        const auto &lista = m_consulta.clientes();
        grid->setRowCount(int(lista.size()));
        for (int r = 0; r < int(lista.size()); ++r) {
            grid->setItem(r, 0, new QTableWidgetItem(lista[r].CLI_NOME));
            grid->setItem(r, 1, new QTableWidgetItem(lista[r].DOC_DOCUMENTO));
            grid->setItem(r, 2, new QTableWidgetItem(lista[r].CLI_FONE));
        }
        // Making the first customer current lets Enter choose at once; an empty list has no row to
        // select.
        if (!lista.empty())
            grid->selectRow(0);
    }
    void localizar()
    {
        QString texto = edtConsulta->text();
        // Names are searched in capitals, so typing "silva" looks for "SILVA".
        if (cbTipo->currentData().toChar() == u'N')
            texto = texto.toUpper();
        // The result is used as a table row. A negative one means no match and leaves the cursor
        // where it was.
        const int r = m_consulta.Localizar(texto);
        if (r >= 0)
            grid->selectRow(r);
    }
    // Ends the dialog with the customer under the cursor. checarRua asks for the street check
    // first, and a refusal there keeps the dialog open on the same row.
    void escolher(bool checarRua)
    {
        const int r = grid->currentRow();
        // Covers an empty list, where Enter or Confirmar does nothing.
        if (r < 0 || r >= int(m_consulta.clientes().size()))
            return;
        const ClienteConsultado &c = m_consulta.clientes()[size_t(r)];
        if (checarRua && !m_consulta.ChecarLogradouro(c.CLI_CODIGO))
            return;
        escolhido = c;
        // The query is told of the choice before accept; ExibirForm does not repeat it for a
        // dialog that was accepted.
        m_consulta.Escolher(c);
        accept();
    }
    // Escape, the close button and the title bar all come through here, so the query can keep the
    // dialog open when leaving without a customer is not allowed.
    void sair()
    {
        if (m_consulta.PodeSairSemEscolha())
            reject();
    }
    void incluir()
    {
        TelasCliente::Cadastro cad;
        cad.TipoVenda = 4;
        // preenchido is tested first, so the registration screen is called only if one was plugged
        // in. Without one, or if the user gives up there, the dialog simply stays.
        if (!TelasCliente::instancia().CadastrarCliente.preenchido() || !TelasCliente::instancia().CadastrarCliente(cad))
            return;
        // The new customer becomes the choice directly, without being looked up in the list or
        // having the street checked. The values follow the order code, name, phone, document.
        escolhido = {cad.CLI_CODIGO, cad.Nome, cad.Fone, cad.Documento};
        m_consulta.Escolher(escolhido);
        accept();
    }

    // Belongs to ExibirForm; the dialog reads its list and reports the choice to it.
    ConsultaCliente &m_consulta;
    TelasCliente::Consulta m_c;
    QComboBox *cbTipo;
    QLineEdit *edtConsulta;
    QPushButton *btnIncluir, *btnConfirmar, *btnFechar;
    QTableWidget *grid;
    QWidget *m_teclado = nullptr;
    // Filled only on the touch form, in the order of kTiposConsulta; aplicarTipo relies on that
    // order to mark the current kind.
    std::vector<QPushButton *> m_botoesTipo;
    // Empty on the keyboard form, which is how the key handling tells the two forms apart.
    std::vector<QPushButton *> m_tiles;
    int m_topo = 0; // the customer on the first tile
    QString m_estiloTile, m_estiloTileAtual;
};

} // namespace

// Returns true when a customer was chosen or registered. The outputs are reset first, so after
// false they hold 0 and empty strings, not the caller's earlier values.
bool TfrmConsCliente::ExibirForm(const TelasCliente::Consulta &c, int &CLI_CODIGO, QString &CLI_FONE, QString &DOC_DOCUMENTO)
{
    CLI_CODIGO = 0;
    CLI_FONE.clear();
    DOC_DOCUMENTO.clear();
    ConsultaCliente consulta({c.TipoVenda, c.Tipo, c.Chave, c.Padrao});
    if (!consulta.Carregar())
        return false;
    if (consulta.vazia()) {
        // An empty list leads to registration in place of the dialog, but only if AvisarListaVazia
        // returns true.
        if (!consulta.AvisarListaVazia(c.Touch))
            return false;
        TelasCliente::Cadastro cad;
        cad.TipoVenda = 4;
        if (!TelasCliente::instancia().CadastrarCliente.preenchido() || !TelasCliente::instancia().CadastrarCliente(cad))
            return false;
        CLI_CODIGO = cad.CLI_CODIGO;
        CLI_FONE = cad.Fone;
        DOC_DOCUMENTO = cad.Documento;
        // No dialog ran on this path, so the choice has to be reported to the query here.
        consulta.Escolher({cad.CLI_CODIGO, cad.Nome, cad.Fone, cad.Documento});
        return true;
    }
    TelaConsCliente t(consulta, c);
    // the whole screen, under the title bar of the sale it was opened for (with its close button
    // on the touch dialog) and its hh:nn clock
    t.telaCheiaVenda(DialogoMendro::MolduraVenda{.tipoVenda = c.TipoVenda, .fechar = c.Touch, .corpoInteiro = true, .relogioSegundos = 30});
    // Any way of closing other than a choice or a registration leaves the outputs as they were
    // reset above.
    if (t.exec() != QDialog::Accepted)
        return false;
    CLI_CODIGO = t.escolhido.CLI_CODIGO;
    CLI_FONE = t.escolhido.CLI_FONE;
    DOC_DOCUMENTO = t.escolhido.DOC_DOCUMENTO;
    return true;
}
