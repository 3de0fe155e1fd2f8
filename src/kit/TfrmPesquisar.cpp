#include "kit/TfrmPesquisar.h"

#include "core/ParteAtual.h"
#include "core/db/TMDDatabase.h"
#include "core/Untfuncoes_dialog.h"
#include "core/db/DataSet.h"
#include "core/db/FbClient.h"
#include "kit/ModeloPesquisa.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QElapsedTimer>
#include <QTableView>
#include <QTimer>

std::unique_ptr<TfrmPesquisar> TfrmPesquisar::criar(const QString &Titulo, const QVector<tOpcao> &Opcoes,
                                                    const QVector<tCampo> &CamposExibicao,
                                                    const QVector<TChave> &CamposChave, const QString &Tabela,
                                                    const QString &Where, const SqlParams &params)
{
    TMDCore &md = ModuloAtual();
    if (!MDDatabase(md).conectado() || !isPlainIdentifier(Tabela) || CamposExibicao.isEmpty())
        return nullptr;
    QStringList colunas, chaves, partes;
    for (const tCampo &c : CamposExibicao) {
        if (!isPlainIdentifier(c.Campo))
            return nullptr;
        partes << (c.SubConsulta.trimmed().isEmpty() ? c.Campo : QStringLiteral("(%1) AS %2").arg(c.SubConsulta, c.Campo));
        colunas << c.Campo.toUpper();
    }
    for (const TChave &k : CamposChave) {
        if (!isPlainIdentifier(k.Campo))
            return nullptr;
        chaves << k.Campo.toUpper();
        if (!colunas.contains(k.Campo.toUpper())) {
            partes << k.Campo;
            colunas << k.Campo.toUpper();
        }
    }
    ConsultaPesquisa consulta;
    consulta.selecao = QStringLiteral("SELECT %1 FROM %2").arg(partes.join(QStringLiteral(", ")), Tabela);
    consulta.condicao = Where.trimmed();
    consulta.valores = params;
    for (const tCampo &c : CamposExibicao)
        if (!c.SubConsulta.trimmed().isEmpty())
            consulta.expressoes.insert(c.Campo.toUpper(), QStringLiteral("(%1)").arg(c.SubConsulta));
    // Read in the order the list opens in (the first option's column, ties by the key), so that
    // the first rows read are the first ones shown.
    if (!Opcoes.isEmpty())
        if (const qsizetype n = colunas.indexOf(Opcoes.first().Campo.toUpper()); n >= 0) {
            QStringList ordem{QString::number(n + 1)};
            for (const QString &k : chaves)
                ordem << QString::number(colunas.indexOf(k) + 1);
            consulta.ordem = ordem.join(QStringLiteral(", "));
        }
    return lerConsulta(Titulo, Opcoes, CamposExibicao, chaves, consulta);
}

QString ConsultaPesquisa::sql() const
{
    QString out = selecao;
    if (!condicao.isEmpty())
        out += QStringLiteral(" WHERE ") + condicao;
    if (!ordem.isEmpty())
        out += QStringLiteral(" ORDER BY ") + ordem;
    return out;
}

QString ConsultaPesquisa::expressao(const QString &campo) const
{
    return expressoes.value(campo.toUpper(), campo);
}

namespace {
// The list's columns: the displayed ones, then the key columns not among them (hidden).
QVector<ModeloPesquisa::Coluna> colunasDoModelo(const QVector<tCampo> &campos, const QStringList &colunasChave)
{
    QVector<ModeloPesquisa::Coluna> colunas;
    for (const tCampo &c : campos)
        colunas.push_back({c.Campo.toUpper(), c.Descricao, c.CampoValor});
    for (const QString &k : colunasChave) {
        bool ja = false;
        for (const auto &c : colunas)
            ja = ja || c.campo == k;
        if (!ja)
            colunas.push_back({k, k, false});
    }
    return colunas;
}
} // namespace

namespace {
// Rows read before the dialog shows: a screenful and more.
constexpr int kPrimeirasLinhas = 300;
// Then slices of about this many milliseconds of reading each, between the operator's keystrokes.
constexpr int kFatiaMs = 4;
} // namespace

std::unique_ptr<TfrmPesquisar> TfrmPesquisar::lerConsulta(const QString &titulo, const QVector<tOpcao> &opcoes,
                                                          const QVector<tCampo> &campos, const QStringList &colunasChave,
                                                          const ConsultaPesquisa &consulta)
{
    std::unique_ptr<TfrmPesquisar> dlg = lerConsulta(titulo, opcoes, campos, colunasChave, consulta.sql(), consulta.valores,
                                                           consulta.semLinhas);
    if (dlg && dlg->lendo()) {
        dlg->m_consulta = consulta;
        dlg->m_modelo->definirChave(colunasChave);
    }
    return dlg;
}

std::unique_ptr<TfrmPesquisar> TfrmPesquisar::lerConsulta(const QString &titulo, const QVector<tOpcao> &opcoes,
                                                          const QVector<tCampo> &campos, const QStringList &colunasChave,
                                                          const QString &sql, const SqlParams &params,
                                                          const QString &semLinhas)
{
    TMDCore &md = ModuloAtual();
    if (!MDDatabase(md).conectado())
        return nullptr;
    // The rows go from the cursor into the list's columns; no dataset holds them on the way.
    auto modelo = std::make_unique<ModeloPesquisa>(colunasDoModelo(campos, colunasChave));
    std::unique_ptr<FbCursor> cursor = MDDatabase(md).AbrirLeitura(sql, params);
    if (!cursor)
        return nullptr;
    modelo->definirCampos(cursor->campos());
    try {
        if (!cursor->ler(kPrimeirasLinhas, [&](const FbLinha &linha) { modelo->acrescentar(linha); }))
            cursor.reset();
    } catch (const FbError &e) {
        (void)MDDatabase(md).TratarErro(e, QStringLiteral("Consultar"), sql);
        return nullptr;
    }
    if (cursor)
        modelo->publicar();
    else
        modelo->concluir();
    if (modelo->rowCount() == 0) {
        if (!semLinhas.isEmpty())
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), semLinhas);
        return nullptr;
    }
    std::unique_ptr<TfrmPesquisar> dlg(
        new TfrmPesquisar(titulo, opcoes, campos, modelo.release(), colunasChave, QApplication::activeWindow()));
    dlg->continuarLeitura(std::move(cursor), sql);
    return dlg;
}

void TfrmPesquisar::continuarLeitura(std::unique_ptr<FbCursor> cursor, const QString &sql)
{
    m_cursor = std::move(cursor);
    m_sql = sql;
    if (!m_cursor)
        return;
    // A zero-time timer: each slice runs when the events waiting (keystrokes, paints) have run.
    m_leitura = new QTimer(this);
    m_leitura->setInterval(0);
    connect(m_leitura, &QTimer::timeout, this, [this] { lerFatia(kFatiaMs); });
    m_leitura->start();
}

void TfrmPesquisar::lerTudo()
{
    lerFatia(-1);
}

void TfrmPesquisar::lerFatia(int ms)
{
    if (!m_cursor)
        return;
    // Shown and not drawn yet: its first rows go on the screen first, the reading goes on after
    // the list's first paint (a slice before it would keep the operator waiting for them).
    if (ms >= 0 && isVisible() && !m_pintada) {
        m_leitura->stop();
        return;
    }
    QElapsedTimer relogio;
    relogio.start();
    bool mais = true;
    bool falhou = false;
    try {
        while (mais && (ms < 0 || relogio.elapsed() < ms))
            mais = m_cursor->ler(64, [this](const FbLinha &linha) { m_modelo->acrescentar(linha); });
    } catch (const FbError &e) {
        // The rows read so far stay; the operator is told the rest could not be read.
        (void)MDDatabase(ModuloAtual()).TratarErro(e, QStringLiteral("Consultar"), m_sql);
        falhou = true;
    }
    const bool nadaEscolhido = !m_grade->selectionModel()->hasSelection();
    if (mais && !falhou) {
        m_modelo->publicar();
    } else {
        m_leitura->stop();
        m_cursor.reset();
        m_modelo->concluir();
    }
    if (nadaEscolhido && m_modelo->rowCount() > 0)
        m_grade->selectRow(0);
    if (!m_cursor)
        emit leituraConcluida();
}

bool TfrmPesquisar::Pesquisar(const QString &Titulo, const QVector<tOpcao> &Opcoes, const QVector<tCampo> &CamposExibicao,
                              QVector<TChave> &CamposChave, const QString &Tabela, const QString &Where,
                              const SqlParams &params)
{
    const std::unique_ptr<TfrmPesquisar> dlg = criar(Titulo, Opcoes, CamposExibicao, CamposChave, Tabela, Where, params);
    if (!dlg || dlg->execSobreFundo() != QDialog::Accepted)
        return false;
    const QStringList valores = dlg->chaveEscolhida();
    for (int i = 0; i < CamposChave.size() && i < valores.size(); ++i)
        CamposChave[i].Valor = valores[i];
    return true;
}

TfrmPesquisar::TfrmPesquisar(const QString &titulo, const QVector<tOpcao> &opcoes, const QVector<tCampo> &campos,
                             DataSetPtr dados, const QStringList &colunasChave, QWidget *parent)
    : TfrmPesquisar(titulo, opcoes, campos, new ModeloPesquisa(std::move(dados), colunasDoModelo(campos, colunasChave)),
                    colunasChave, parent)
{
}

TfrmPesquisar::TfrmPesquisar(const QString &titulo, const QVector<tOpcao> &opcoes, const QVector<tCampo> &campos,
                             ModeloPesquisa *modelo, const QStringList &colunasChave, QWidget *parent)
    : DialogoMendro(titulo.isEmpty() ? QStringLiteral("PESQUISA") : titulo, parent, true), m_opcoes(opcoes),
      m_chaves(colunasChave)
{
    setObjectName(QStringLiteral("frmPesquisar"));
    auto *topo = new QHBoxLayout;
    topo->setSpacing(10);
    m_rotulo = new QLabel(QStringLiteral("Pesquisar por:"), corpo());
    m_rotulo->setObjectName(QStringLiteral("lblOpcao"));
    topo->addWidget(m_rotulo);
    m_opcao = new QComboBox(corpo());
    m_opcao->setObjectName(QStringLiteral("cbxOpcao"));
    for (const tOpcao &o : opcoes)
        m_opcao->addItem(o.Descricao);
    m_opcao->setMinimumWidth(160);
    topo->addWidget(m_opcao);
    m_edt = new QLineEdit(corpo());
    m_edt->setObjectName(QStringLiteral("edtPesquisa"));
    m_edt->setPlaceholderText(QStringLiteral("Digite para localizar"));
    m_edt->setMinimumWidth(280);
    topo->addWidget(m_edt, 1);
    layoutCorpo()->addLayout(topo);

    // Grid: the display columns, then hidden key columns.
    const int exibidas = int(campos.size());
    m_modelo = modelo;
    m_modelo->setParent(this);
    m_grade = new QTableView(corpo());
    m_grade->setObjectName(QStringLiteral("grdDados"));
    m_grade->setModel(m_modelo);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setAlternatingRowColors(true);
    m_grade->setWordWrap(false);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grade->verticalHeader()->setDefaultSectionSize(26);
    m_grade->setMinimumSize(640, 320);
    for (int c = exibidas; c < m_modelo->columnCount(); ++c)
        m_grade->setColumnHidden(c, true);
    // Column widths from the first rows: measuring every row of a large table is what made the
    // dialog slow to open.
    // (a column's width samples as many rows as the vertical header's precision says)
    m_grade->horizontalHeader()->setResizeContentsPrecision(100);
    m_grade->verticalHeader()->setResizeContentsPrecision(100);
    m_grade->resizeColumnsToContents();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    layoutCorpo()->addWidget(m_grade, 1);

    auto *ok = new QPushButton(QStringLiteral("Confirmar"), corpo());
    ok->setObjectName(QStringLiteral("btnConfirmar"));
    auto *cancelar = new QPushButton(QStringLiteral("Cancelar"), corpo());
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    for (QPushButton *b : {ok, cancelar}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(120);
    }
    estiloBotaoPrincipal(ok);
    auto *botoes = new QHBoxLayout;
    auto *dica = new QLabel(QStringLiteral("Enter confirma  •  Esc cancela  •  ↑ ↓ escolhem a linha"), corpo());
    dica->setStyleSheet(QStringLiteral("color: #7a8694;"));
    botoes->addWidget(dica, 1);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    layoutCorpo()->addLayout(botoes);

    connect(ok, &QPushButton::clicked, this, &TfrmPesquisar::confirmar);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grade, &QTableView::doubleClicked, this, [this] { confirmar(); });
    connect(m_opcao, &QComboBox::currentIndexChanged, this, [this] {
        ordenar();
        filtrar();
        m_edt->setFocus();
    });
    connect(m_edt, &QLineEdit::textChanged, this, &TfrmPesquisar::filtrar);
    m_edt->installEventFilter(this);
    m_grade->viewport()->installEventFilter(this);
    ordenar();
    if (m_modelo->rowCount() > 0)
        m_grade->selectRow(0);
    m_edt->setFocus();
    adjustSize();
}

TfrmPesquisar::~TfrmPesquisar() = default;

int TfrmPesquisar::colunaOpcao() const
{
    const int op = m_opcao->currentIndex();
    if (op < 0 || op >= m_opcoes.size())
        return -1;
    return m_modelo->coluna(m_opcoes[op].Campo);
}

void TfrmPesquisar::ordenar()
{
    // The option's search index is built with the order, so the first keystroke only looks up.
    m_modelo->ordenar(colunaOpcao());
    m_modelo->prepararBusca(colunaOpcao());
}

void TfrmPesquisar::filtrar()
{
    const QString texto = m_edt->text().trimmed();
    const int op = m_opcao->currentIndex();
    if (op < 0 || op >= m_opcoes.size()) {
        if (!texto.isEmpty())
            Untfuncoes::Mensagem(QStringLiteral("ATENÇÃO"), QStringLiteral("Selecione uma opção de pesquisa."));
        return;
    }
    const int col = colunaOpcao();
    if (col < 0)
        return;
    m_modelo->definirEmQualquerParte(m_opcoes[op].QualquerParte);
    m_modelo->filtrar(col, texto);
    procurarAdiante(col, texto);
    if (m_modelo->rowCount() > 0) {
        m_grade->selectRow(0);
        // The first row in view, as when it becomes the current one (the list only tells the grid
        // what changed, so the first row may have stayed current while scrolled away).
        if (m_grade->isVisible())
            m_grade->scrollTo(m_grade->currentIndex());
    } else {
        m_grade->clearSelection();
    }
}

void TfrmPesquisar::procurarAdiante(int coluna, const QString &texto)
{
    if (!m_cursor || !m_consulta || texto.isEmpty())
        return;
    // A text anywhere in the column is found by no index: the rows come with the reading.
    if (m_modelo->emQualquerParte())
        return;
    // The last look-up brought every candidate of a beginning of this text: nothing more to find.
    if (coluna == m_procuraColuna && !m_modelo->numerica(coluna)
        && texto.toCaseFolded().startsWith(m_procuraTexto.toCaseFolded()))
        return;
    m_procuraColuna = -1;
    // A screenful and more already kept: the text is too short to find one row, and looking it up
    // would sort most of a large table on every key; the next keys narrow it and are looked up.
    if (m_modelo->rowCount() >= kPrimeirasLinhas)
        return;
    const QString expressao = m_consulta->expressao(m_opcoes[m_opcao->currentIndex()].Campo);
    const std::optional<ModeloPesquisa::Candidatas> candidatas = m_modelo->candidatas(coluna, texto, expressao);
    if (!candidatas)
        return;
    // Each part through its own index; all of them brought when none filled its screenful.
    bool todas = true;
    for (const ModeloPesquisa::Candidatas::Parte &parte : candidatas->partes) {
        QString sql = m_consulta->selecao + QStringLiteral(" WHERE ");
        if (!m_consulta->condicao.isEmpty())
            sql += QStringLiteral("(%1) AND ").arg(m_consulta->condicao);
        sql += parte.condicao;
        if (!parte.ordem.isEmpty())
            sql += QStringLiteral(" ORDER BY ") + parte.ordem;
        sql += QStringLiteral(" ROWS %1").arg(kPrimeirasLinhas);
        SqlParams valores = m_consulta->valores;
        valores.insert(valores.end(), parte.valores.begin(), parte.valores.end());
        int lidas = 0;
        const quint8 r = MDDatabase(ModuloAtual())
                             .ConsultarLinhas(sql, TMDDatabase::ibtAuxiliar, valores, {}, [&](const FbLinha &linha) {
                                 ++lidas;
                                 (void)m_modelo->acrescentarAchada(linha);
                             });
        if (r != TMDDatabase::rsOk) {
            // Already said; typing goes on narrowing the rows read.
            m_consulta.reset();
            m_modelo->publicar();
            return;
        }
        todas = todas && lidas < kPrimeirasLinhas;
    }
    if (!candidatas->partes.empty())
        m_modelo->publicar();
    if (todas) {
        m_procuraColuna = coluna;
        m_procuraTexto = texto;
    }
}

QStringList TfrmPesquisar::chaveEscolhida() const
{
    QStringList out;
    const int r = m_grade->currentIndex().row();
    if (r < 0 || r >= m_modelo->rowCount())
        return out;
    for (const QString &k : m_chaves)
        out << m_modelo->valor(r, m_modelo->coluna(k));
    return out;
}

QString TfrmPesquisar::valor(int linha, const QString &campo) const
{
    return m_modelo->valor(linha, m_modelo->coluna(campo.toUpper()));
}

void TfrmPesquisar::confirmar()
{
    const int r = m_grade->currentIndex().row();
    if (r < 0 || r >= m_modelo->rowCount() || !m_grade->selectionModel()->hasSelection())
        return;
    if (validarEscolha && !validarEscolha(r))
        return;
    accept();
}

bool TfrmPesquisar::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_grade->viewport() && e->type() == QEvent::Paint && !m_pintada) {
        m_pintada = true;
        if (m_cursor && m_leitura)
            m_leitura->start(); // its first slice once this paint is done
    }
    if (o == m_edt && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down || k->key() == Qt::Key_PageUp
            || k->key() == Qt::Key_PageDown) {
            QApplication::sendEvent(m_grade, k);
            return true;
        }
    }
    return DialogoMendro::eventFilter(o, e);
}

void TfrmPesquisar::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_modelo->rowCount() == 0 && enterSemLinhas) {
            enterSemLinhas(m_edt->text().trimmed());
            if (m_modelo->rowCount() > 0)
                m_grade->selectRow(0);
            return;
        }
        confirmar();
        return;
    case Qt::Key_Escape:
        reject();
        return;
    default:
        DialogoMendro::keyPressEvent(e);
    }
}
