// mendro-bench: builds the loaded store (20,000 products and a month of 300 sales a day of 5
// items; with --escala 200,000 products and a year), then times the hot paths of a counter
// terminal on it (item launch by code and by bar code, the first item of a sale, the launch with
// the fiscal printer simulator, storing and closing a sale, start-up, the product search, the cash
// reports, the bulk changes), the legal and head-office files over the store's history of
// reductions (a year of them with --escala, with the year's files too) and the back-office
// reports, and prints p50/p95/max of each beside a raw baseline of the same work (the same rows
// read and written, the same journal, printer, files and commits, one short transaction per
// operation, the same audit rows) with statements prepared once, in the same run; beside each file,
// the peak resident memory of its writing.
//
//   mendro-bench [--escala] [folder]   the store is built once in the folder and copied for each
//                                      run (else built in a temporary folder)
//   mendro-bench --so a,b [...]        only the named parts (kPartes below)
//   mendro-bench --help                the usage; an unknown option, an unknown part or a second
//                                      folder is refused with it, before anything is built
//   mendro-bench --partida <file>      (internal) a fresh process up to a ready data module
//   mendro-bench --partida-bruta <file> (internal) a fresh process reading the same settings raw
#include "Bruto.h"
#include "../platform/matriz-sim/AssinaturaTabelas.h"
#include "ImpressoraBruta.h"
#include "Carga.h"
#include "Medidas.h"

#include "cash/reports/CaixaDiario.h"
#include "sync/ArquivoMovimento.h"
#include "sync/AtualizacaoTabelas.h"
#include "core/TMDIdentity.h"
#include "customers/ExtratoPeriodo.h"
#include "reports/Faturamento.h"
#include "reports/VendasModo.h"
#include "cash/reports/Untfuncoes_relcaixa.h"
#include "backoffice/catalogue/ConfigAliquotaGeral.h"
#include "backoffice/catalogue/ConfigProdutoValor.h"
#include "backoffice/catalogue/ConfigProdutoVenda.h"
#include "core/Prompt.h"
#include "core/startup/FusoHorario.h"
#include "core/startup/Permissoes.h"
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"
#include "core/db/FbClient.h"
#include "core/db/Schema.h"
#include "fiscal/ecf/Untecf.h"
#include "fiscal/ecf/Untecf_ganchos.h"
#include "fiscal/ecf/Untecf_instalar.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untbematech.h"
#include "fiscal/ecf/drivers/Untdecbematech.h"
#include "core/settings/Untmd.h"
#include "exports/MovimentoExportacao.h"
#include "fiscal/taxfiles/ArquivoTexto.h"
#include "fiscal/taxfiles/Untsintegra_arquivo.h"
#include "fiscal/taxfiles/LivroFiscalPAF.h"
#include "fiscal/taxfiles/LivroFiscalTexto.h"
#include "fiscal/taxfiles/SpedFiscal.h"
#include "sale/counter/TmdBalcao.h"
#include "sale/delivery/ConsultaFone.h"
#include "sale/counter/ui/TfrmConsProduto.h"
#include "sale/counter/ui/TfrmVdBalcao.h"
#include "sale/finalize/FechamentoTouch.h"
#include "sale/finalize/PagamentoTouch.h"
#include "production/ImprimirDepto.h"
#include "sale/model/TMD.h"
#include "sale/table/ui/MapaMesa.h"
#include "sale/table/ui/TfrmMapaMesa.h"
#include "sale/delivery/PedidosDelivery.h"
#include "sale/delivery/ui/GradePedidos.h"
#include "kit/TfrmPesquisar.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include "exports/diarios/ArquivoDiario.h"
#include "exports/diarios/ExportacaoFinalizadores.h"
#include "exports/diarios/ExportacaoPelmont.h"
#include "exports/diarios/ExportacaoTabrano.h"
#include <QLineEdit>
#include <QListView>
#include <QTableView>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdlib>
#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>
#include <unistd.h>

namespace {

// Any message during a timed operation makes its figure meaningless: say it and stop.
class PrompterBancada : public Prompter
{
public:
    // While a sale is closed: the operator confirms the closing and its result box comes and goes.
    bool fechamento = false;
    // While a cash report is written: its wait box comes and goes.
    bool relatorio = false;
    void mensagem(const PromptMessage &m) override
    {
        if (fechamento && (!m.modal || !m.exibir))
            return;
        if (relatorio && !m.modal && m.texto == QLatin1String("Aguarde, processando..."))
            return;
        falhar(m.texto);
    }
    bool confirmar(const PromptQuestion &q) override
    {
        if (fechamento && q.texto.endsWith(QStringLiteral("CONFIRMA FECHAMENTO?")))
            return true;
        falhar(q.texto);
        return false;
    }
    bool credenciais(const QString &, const QString &m, bool, PromptCredentials &) override
    {
        falhar(m);
        return false;
    }

private:
    [[noreturn]] static void falhar(const QString &texto)
    {
        std::cerr << "mendro-bench: unexpected message: " << texto.toStdString() << std::endl;
        std::exit(2);
    }
};

// A counter terminal (PDV 3) on the store, as the program sets it up.
class Terminal
{
public:
    Terminal(const QString &arquivo, const QString &pasta) : m_pasta(pasta)
    {
        md = std::make_unique<TMD>();
        TMDCore::makeCurrent(md.get());
        FbConnectionParams p;
        p.database = arquivo;
        md->abrirConexao(p);
        md->iLojaPadrao = md->iLOJ_CODIGO = 1;
        md->iPDV_CODIGO = 3;
        md->iCAI_ABERTURA = 1;
        md->sUSU_NOME = QStringLiteral("CAIXA");
        md->iECF = 2;
        md->dDadosECF.ECF_MFD = true;
        md->dDadosECF.ECF_ARREDONDAMENTO = 1;
        md->dCAI_DATA = QDate::currentDate();
        md->sMOE_SIMBOLO = QStringLiteral("R$");
        md->sPathLOG = QDir(pasta).filePath(QStringLiteral("Log")) + QLatin1Char('/');
        md->sPathLogPDV = md->sPathLOG;
        md->sPathDados = pasta + QLatin1Char('/');
        QDir().mkpath(md->sPathLOG);
        md->CarregarConfigGeral();
        md->ExcluirControleOperacao();

        Untecf::DefinirRaizArquivoECF(pasta);
        Untecf::InstalarServicosECF();
        Untecf::LigarVenda(*md);
        bal = &TmdBalcao::criar();
        fiscal(false);
    }
    ~Terminal()
    {
        md->ExcluirControleOperacao();
        TmdBalcao::liberar();
        Untmd::gb_VendBalcFisc = false;
        md.reset();
        TMDCore::makeCurrent(nullptr);
        Untecf::DefinirRaizArquivoECF(QString());
    }

    // Counter sales to the fiscal printer simulator: its day opened by an X reading and the
    // registration file written as support staff does.
    bool fiscal(bool sim)
    {
        Untmd::gb_VendBalcFisc = sim;
        bal->bSistemaECF = sim;
        if (!sim)
            return true;
        QString gt, serie;
        if (!Untbematech::Bem1_NumeroGT(gt) || !Untbematech::Bem1_NumSerie(serie))
            return false;
        const QString caminho = Untecf::ArquivoECFIni();
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QString chave = U_cipher::cipherKey(U_cipher::CipherKey::RegistrationFile);
        f.write(Untfuncoes::Criptografar(serie.trimmed().leftJustified(20, QLatin1Char(' '), true) + Untecf::FormatarGT(gt), chave)
                    .toLatin1()
                + "\r\n");
        f.close();
        return Untecf::LeituraX(2);
    }

    bool lancar(const QString &codigo)
    {
        Currency q = Currency::fromString(QStringLiteral("1"));
        return bal->CarregarProduto(codigo, QStringLiteral("D"), q) && bal->LanctoItem(bal->iPRO_CODIGO, QStringLiteral("D"), q);
    }
    void cancelar()
    {
        if (!bal->CancelarVendaAberta(QStringLiteral("D"), true))
            throw std::runtime_error("the sale could not be cancelled");
    }

    std::unique_ptr<TMD> md;
    TmdBalcao *bal = nullptr;

private:
    QString m_pasta;
};

int produtoAleatorio(QRandomGenerator &r)
{
    return Carga::kPrimeiroProduto + int(r.bounded(Carga::escala().produtos));
}

void exigir(bool ok, const char *o_que)
{
    if (!ok)
        throw std::runtime_error(o_que);
}

// What this terminal's attachment has done so far, as the engine counts it: records read
// (sequential and by index) and pages written. A look of its own costs a few reads, measured and
// taken off by the caller.
struct ContagemMon
{
    qint64 lidos = 0;
    qint64 paginas = 0;
    ContagemMon operator-(const ContagemMon &o) const { return {lidos - o.lidos, paginas - o.paginas}; }
};

ContagemMon contagemMon(TMD &md)
{
    FbAttachment *att = md.ibdConexao();
    auto tr = att->startTransaction();
    const DataSetPtr ds = att->query(
        *tr, QStringLiteral("SELECT R.MON$RECORD_SEQ_READS + R.MON$RECORD_IDX_READS AS LIDOS, I.MON$PAGE_WRITES AS PAGINAS "
                            "FROM MON$ATTACHMENTS A JOIN MON$RECORD_STATS R ON R.MON$STAT_ID = A.MON$STAT_ID "
                            "JOIN MON$IO_STATS I ON I.MON$STAT_ID = A.MON$STAT_ID "
                            "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
    tr->commit();
    return {ds->FieldByName(QStringLiteral("LIDOS")).asInteger(), ds->FieldByName(QStringLiteral("PAGINAS")).asInteger()};
}

// The old versions of the rows a preparation rewrote, cleaned up now: the first read of a table
// after a mass UPDATE collects them, and would charge that to whichever timed operation came first
// (the program's, which runs before its baseline). The terminal's transactions are ended first
// (no sale is open between the parts): one left open would keep every old version alive.
void recolher(TMD &md)
{
    for (quint8 c = TMDDatabase::ibtPrincipal; c <= TMDDatabase::ibtAuxiliar2; ++c)
        md.ConfirmarTransacao(c);
    FbAttachment *att = md.ibdConexao();
    auto tr = att->startTransaction();
    for (const char *t : {"VENDA", "VENDAITEM", "VENDABALCAO", "VENDAFINAL", "CAIXA", "CAIXASITUACAO", "ARQMAGM", "ARQMAGA"})
        (void)att->query(*tr, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(t)));
    tr->commit();
}

// Enter on the field, as the operator presses it.
void enter(QWidget *w)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &release);
}

// The raw baseline's operation journal: the intent written before the printer is driven, as a
// careful hand writes a file that must outlive a crash (Bruto::gravarArquivo), and removed once
// the rows are stored. Its lines name the fields the program's journal names.
class JournalBruto
{
public:
    explicit JournalBruto(const QString &pasta) : m_arquivo(QDir(pasta).filePath(QStringLiteral("ControleOperacao.TXT")))
    {
        QDir().mkpath(pasta);
    }
    // An item about to be sold on the printer.
    void item(int venda, int item, int produto)
    {
        QByteArray t = cabecalho(venda, 1);
        const std::pair<const char *, QByteArray> campos[] = {
            {"VIT_NUMLANCTO", QByteArray::number(item)}, {"VIT_NUMLANCTOF", QByteArray::number(item)},
            {"VIT_HORA", QTime::currentTime().toString(QStringLiteral("hh:mm:ss")).toLatin1()},
            {"PRO_CODIGO", QByteArray::number(produto)}, {"PNI_NIVEL", "1"}, {"VIT_VLRUNIT", "4.5"}, {"VIT_VLRPO", "0"},
            {"VIT_QTDE", "1"}, {"VIT_IMPR", "N"}, {"GAR_CODIGO", "0"}, {"VIT_CANCELADO", "N"}, {"VIT_OBSERVACAO", ""},
            {"DPI_CODIGO", "1"}, {"VIT_COMBINADO", "0"}, {"VIT_TRP", "0"}, {"VIT_QTDCOMBINACAO", "0"}, {"VIT_COMPOSTO", "0"},
            {"VIT_COMPOSTOPRINCIPAL", ""}, {"VIT_COMPOSTOTIPO", ""}, {"COP_CODIGO", "0"}, {"TipoVendaSite", "1"},
            {"iPosicaoCli", "0"}, {"VIT_ALIQUOTA", "T18,00"}, {"VIT_CF", "S"}, {"VIT_NUMLANCTOPRINCIPAL", "0"},
            {"VIT_VOOBRIGATORIA", "N"}, {"ForcarArredondamento", "N"}};
        for (const auto &[k, v] : campos)
            t += QByteArray(k) + '=' + v + "\r\n";
        Bruto::gravarArquivo(m_arquivo, t);
    }
    // A coupon about to be closed with its two payments.
    void fechamento(int venda)
    {
        QByteArray t = cabecalho(venda, 6);
        t += "R07_PAGAMENTOS=2\r\nR07_SERIE=BRUTO\r\nR07_COO=000001\r\nR07_CCF=000001\r\n"
             "R07_1_MEIO=Dinheiro\r\nR07_1_VALOR=9.00\r\nR07_2_MEIO=Cartao\r\nR07_2_VALOR=13.50\r\n";
        Bruto::gravarArquivo(m_arquivo, t);
    }
    void excluir() { QFile::remove(m_arquivo); }

private:
    static QByteArray cabecalho(int venda, int etapa)
    {
        return "Etapa=" + QByteArray::number(etapa) + "\r\nVEN_CF=S\r\nLOJ_CODIGO=1\r\nCAI_DATA="
             + QDate::currentDate().addDays(1).toString(QStringLiteral("dd/MM/yyyy")).toLatin1() + "\r\nVEN_CONTROLE="
             + QByteArray::number(venda) + "\r\nVEN_TIPOVENDA=1\r\nCVA_TENTATIVA=0\r\nUSU_NOMEAut=\r\nCOO=\r\n";
    }
    QString m_arquivo;
};

// Item launches into sales of `itens` items (the first of each, which opens it, not counted). With
// the printer on, the baseline writes its journal and sells each item on its twin printer between
// its reads and its write, and removes the journal once the item is stored, as the program does.
void medirLancamentos(Terminal &t, Bruto &b, Linha &l, bool barras, int vendas, int itens, QRandomGenerator &r,
                      ImpressoraBruta *impressora = nullptr, JournalBruto *journal = nullptr)
{
    for (int v = 0; v < vendas; ++v) {
        exigir(t.lancar(QString::number(produtoAleatorio(r))), "first item refused");
        const int vendaBruta = b.abrirVenda(produtoAleatorio(r));
        if (impressora)
            impressora->abrirCupom();
        for (int i = 2; i <= itens; ++i) {
            const int pro = produtoAleatorio(r);
            const QString codigo = barras ? Carga::codigoBarras(pro) : QString::number(pro);
            Cronometro c;
            exigir(t.lancar(codigo), "item refused");
            l.medida.add(c);
            // The baseline launches a product of its own: the pages of the one just launched are
            // in the engine's cache now, and would spare it the reads the program paid for.
            const int proBruto = produtoAleatorio(r);
            const std::function<void()> fiscal = [&] {
                if (journal)
                    journal->item(vendaBruta, i, proBruto);
                impressora->venderItem(proBruto);
            };
            Cronometro cb;
            if (barras)
                b.lancarItemBarras(vendaBruta, i, Carga::codigoBarras(proBruto), impressora ? fiscal : std::function<void()>());
            else
                b.lancarItem(vendaBruta, i, proBruto, impressora ? fiscal : std::function<void()>());
            if (journal)
                journal->excluir();
            l.bruto.add(cb);
        }
        t.cancelar();
        if (impressora)
            impressora->cancelarCupom();
    }
}

// A fresh process of this program, timed from its start to its end; false when it failed.
bool processo(const QStringList &argumentos, Amostras &amostras)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    Cronometro c;
    p.start(QCoreApplication::applicationFilePath(), argumentos);
    const bool ok = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    amostras.add(c.ms());
    return ok;
}

// The start of a terminal up to a ready data module: attached, the schema checked (nothing to
// apply), the settings loaded.
int partida(const QString &arquivo)
{
    auto md = std::make_unique<TMD>();
    TMDCore::makeCurrent(md.get());
    FbConnectionParams p;
    p.database = arquivo;
    md->abrirConexao(p);
    Schema::aplicar(*md->ibdConexao(), Schema::Banco::Loja);
    md->iLojaPadrao = md->iLOJ_CODIGO = 1;
    md->iPDV_CODIGO = 3;
    const bool ok = md->CarregarConfigGeral();
    md.reset();
    TMDCore::makeCurrent(nullptr);
    return ok ? 0 : 1;
}

// The resident memory of this process, in megabytes.
double memoriaMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> campos = f.readAll().split(' ');
    return campos.size() > 1 ? double(campos[1].toLongLong()) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// Peak resident memory: the kernel's high-water mark of this process, set back to the present
// resident size before an operation (writing "5" to /proc/self/clear_refs) and read after it
// (VmHWM of /proc/self/status). In megabytes; 0 when the kernel does not offer it.
bool zerarPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

double picoMb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &l : f.readAll().split('\n'))
        if (l.startsWith("VmHWM:"))
            return double(l.mid(6).trimmed().split(' ').value(0).toLongLong()) / 1024.0;
    return 0;
}

// The peaks of an operation's runs: the process's peak resident memory while it ran, and that
// peak above the resident memory it started with.
struct Picos
{
    std::vector<double> pico, acima;
    bool medido = true;
    template <typename F> void medir(F &&operacao)
    {
        const double antes = memoriaMb();
        medido = zerarPico() && medido;
        operacao();
        const double p = picoMb();
        pico.push_back(p);
        acima.push_back(p - antes);
    }
    QString nota(const char *quem) const
    {
        if (!medido || pico.empty())
            return QStringLiteral("; %1 peak memory not measured (no clear_refs)").arg(QLatin1String(quem));
        return QStringLiteral("; %1 peak resident memory p95 %2 MB (%3 MB above its start)")
            .arg(QLatin1String(quem))
            .arg(Amostras::percentil(pico, 0.95), 0, 'f', 0)
            .arg(Amostras::percentil(acima, 0.95), 0, 'f', 0);
    }
};

// Calls `feito` when the widget has drawn itself for the first time (its paint done), once.
class PrimeiraPintura : public QObject
{
public:
    PrimeiraPintura(QWidget *w, std::function<void()> feito) : m_w(w), m_feito(std::move(feito)) { w->installEventFilter(this); }
    ~PrimeiraPintura() override { m_w->removeEventFilter(this); }
    bool feita() const { return m_feita; }
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::Paint || m_feita || m_pintando)
            return false;
        // The paint itself, here, so that its end is seen.
        m_pintando = true;
        QCoreApplication::sendEvent(o, e);
        m_pintando = false;
        m_feita = true;
        m_feito();
        return true;
    }

private:
    QWidget *m_w;
    std::function<void()> m_feito;
    bool m_feita = false, m_pintando = false;
};

// Rows a search shows before it reads the rest.
constexpr int kPrimeirasPesquisa = 300;

// Keeps the row for the final table and prints it at once.
void registrar(std::vector<Linha> &linhas, const Linha &l)
{
    linhas.push_back(l);
    imprimirLinha(l);
}

// A product search opened on the store: the time to its first rows shown and to its whole list
// read (the operator idle), each keystroke once every row is in, and while the rows are still
// coming the keystroke's own filtering apart from the slices of reading between keystrokes; the
// process's resident memory above the screen's with the search open and after it closed. The raw
// baselines read the same ordered query (its first rows, then every row) and keep the same rows
// in memory the plain way (Bruto::Lista): a keystroke a binary search of their descriptions, in
// slices of as many rows as the program's slices read on average.
void medirPesquisa(const QString &nome, const std::function<std::unique_ptr<TfrmPesquisar>()> &criar, Bruto &bruto,
                   bool niveis, int vezes, std::vector<Linha> &linhas)
{
    Linha abrir{nome + QStringLiteral(": open, first rows shown"), {}, {},
                QStringLiteral("raw: the same ordered query, its first %1 rows").arg(kPrimeirasPesquisa)};
    Linha inteira{nome + QStringLiteral(": whole list read, nothing typed"), {}, {},
                  QStringLiteral("raw: the same ordered query, every row")};
    Linha tecla{nome + QStringLiteral(": one keystroke, every row in"), {}, {},
                QStringLiteral("raw: a binary search of the same rows kept in memory")};
    Linha teclaLendo{nome + QStringLiteral(": one keystroke's own filtering while the rows come"), {}, {},
                     QStringLiteral("raw: a binary search of the rows read so far, and the engine asked through the store's "
                                    "index of the descriptions when they fill no screen, as the program does")};
    Linha fatia{nome + QStringLiteral(": a slice of reading between keystrokes while the rows come"), {}, {},
                QStringLiteral("raw: the same rows per slice (the program's average) fetched and merged into the sorted array")};
    const QStringList textos{QStringLiteral("P"), QStringLiteral("Pr"), QStringLiteral("Pro"),
                             QStringLiteral("Prod"), QStringLiteral("Produto 1"), QStringLiteral("Produto 12"),
                             QStringLiteral("Produto 123"), QStringLiteral("Produto 1234"),
                             QStringLiteral("Produto 123"), QStringLiteral("Produto 12"),
                             QStringLiteral("Produto 9"), QStringLiteral("Produto 98"),
                             QStringLiteral("Produto 987"), QStringLiteral("X")};
    std::vector<double> aberta, fechada;
    for (int i = 0; i < vezes; ++i) {
        const double antes = memoriaMb();
        Cronometro c;
        auto dlg = criar();
        exigir(dlg != nullptr, "search not opened");
        {
            // Until the list has drawn its first rows: the clock stops when that paint is done.
            PrimeiraPintura pintura(dlg->grdDados()->viewport(), [&] { abrir.medida.add(c); });
            dlg->show();
            while (!pintura.feita())
                QCoreApplication::processEvents();
        }
        while (dlg->lendo())
            QCoreApplication::processEvents();
        inteira.medida.add(c);
        Cronometro cba;
        exigir(bruto.abrirPesquisa(niveis, kPrimeirasPesquisa) == kPrimeirasPesquisa, "raw: first rows not read");
        abrir.bruto.add(cba);
        Cronometro cbi;
        const int todas = bruto.abrirPesquisa(niveis);
        exigir(todas >= Carga::escala().produtos, "raw: products not read");
        inteira.bruto.add(cbi);
        for (const QString &texto : textos) {
            Cronometro ct;
            dlg->edtPesquisa()->setText(texto);
            QCoreApplication::processEvents();
            tecla.medida.add(ct);
        }
        {
            const std::unique_ptr<Bruto::Lista> lista = bruto.abrirLista(niveis);
            while (lista->ler(1 << 20)) {
            }
            for (const QString &texto : textos) {
                Cronometro cb;
                (void)lista->filtrar(texto);
                tecla.bruto.add(cb);
            }
        }
        aberta.push_back(memoriaMb() - antes);
        dlg.reset();
        QCoreApplication::processEvents();
        fechada.push_back(memoriaMb() - antes);

        // Again, the operator typing at once: each keystroke, then the slice of reading the
        // screen does before the next one.
        dlg = criar();
        exigir(dlg != nullptr, "search not opened");
        dlg->show();
        QCoreApplication::processEvents();
        int fatias = 0;
        for (int k = 0; dlg->lendo(); k = (k + 1) % int(textos.size())) {
            Cronometro ct;
            dlg->edtPesquisa()->setText(textos[k]);
            teclaLendo.medida.add(ct);
            Cronometro cf;
            QCoreApplication::processEvents();
            fatia.medida.add(cf);
            ++fatias;
        }
        dlg.reset();
        QCoreApplication::processEvents();
        // The raw list the same way: its first rows, then a keystroke and a slice in turn.
        const std::unique_ptr<Bruto::Lista> lista = bruto.abrirLista(niveis);
        (void)lista->ler(kPrimeirasPesquisa);
        const int porFatia = std::max(1, (todas - kPrimeirasPesquisa + std::max(fatias, 1) - 1) / std::max(fatias, 1));
        for (int k = 0; lista->lendo(); k = (k + 1) % int(textos.size())) {
            Cronometro cb;
            (void)lista->filtrar(textos[k]);
            teclaLendo.bruto.add(cb);
            Cronometro cf;
            (void)lista->ler(porFatia);
            fatia.bruto.add(cf);
        }
        fatia.nota = QStringLiteral("%1 slices a reading, about %2 rows each; ").arg(fatias).arg(porFatia)
                   + QStringLiteral("raw: the same rows per slice fetched and merged into the sorted array");
    }
    // The first opening also fills the engine's page cache, which stays for every later read: the
    // median shows what a search keeps once that is done.
    abrir.nota += QStringLiteral("; resident memory above the screen's, p95: open %1 MB, closed %2 MB (p50 %3 MB)")
                      .arg(Amostras::percentil(aberta, 0.95), 0, 'f', 1)
                      .arg(Amostras::percentil(fechada, 0.95), 0, 'f', 1)
                      .arg(Amostras::percentil(fechada, 0.5), 0, 'f', 1);
    for (const Linha *l : {&abrir, &inteira, &tecla, &teclaLendo, &fatia})
        registrar(linhas, *l);
}

// The parts of a run, in the order they run.
const char *const kPartes[] = {"partida",     "lancamento", "gravacao",  "producao",  "pesquisa",  "fiscal",      "tela",
                               "fechamento",  "relatorios", "sintegra",  "sped",      "massa",     "mapa",        "faturamento",
                               "extrato",     "diarios",    "fone",      "delivery",  "exportacao", "sincronismo", "tabelas"};

void imprimirUso(std::ostream &saida)
{
    saida << "Usage: mendro-bench [--escala] [--so part,...] [folder]\n"
             "Builds a loaded store in the folder (a temporary one when none is given), copies it for the run and\n"
             "times the program's hot paths beside a raw baseline of the same work. Run it pinned to two cores\n"
             "(taskset -c 0-1).\n"
             "  --escala          200,000 products and a year of sales (else 20,000 products and a month)\n"
             "  --so part,...     only the named parts:";
    for (const char *p : kPartes)
        saida << ' ' << p;
    saida << "\n  --help            this text\n";
}

// The command line of a run, checked before anything is built.
struct Opcoes
{
    bool escala = false;
    QStringList partes; // empty: every part
    QString pasta;      // empty: a temporary folder
};

// The options of the command line; nullopt with the exit code when the run ends here (the usage
// asked for, or a command line refused, told on the error output).
std::optional<Opcoes> lerOpcoes(const QStringList &args, int &codigo)
{
    Opcoes o;
    const auto recusar = [&](const std::string &erro) {
        std::cerr << "mendro-bench: " << erro << "\n";
        imprimirUso(std::cerr);
        codigo = 2;
        return std::nullopt;
    };
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--help") || a == QLatin1String("-h")) {
            imprimirUso(std::cout);
            codigo = 0;
            return std::nullopt;
        }
        if (a == QLatin1String("--escala")) {
            o.escala = true;
        } else if (a == QLatin1String("--so")) {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1Char('-')))
                return recusar("--so takes the parts to run");
            for (const QString &p : args[++i].split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                if (std::find_if(std::begin(kPartes), std::end(kPartes), [&](const char *k) { return p == QLatin1String(k); })
                    == std::end(kPartes))
                    return recusar("unknown part: " + p.toStdString());
                o.partes << p;
            }
            if (o.partes.isEmpty())
                return recusar("--so takes the parts to run");
        } else if (a.startsWith(QLatin1Char('-'))) {
            return recusar("unknown option: " + a.toStdString());
        } else if (!o.pasta.isEmpty()) {
            return recusar("more than one folder: " + o.pasta.toStdString() + ", " + a.toStdString());
        } else {
            o.pasta = a;
        }
    }
    return o;
}

// Bound parameters as the raw client takes them.
std::vector<std::pair<QString, QVariant>> parametrosBrutos(const SqlParams &params)
{
    std::vector<std::pair<QString, QVariant>> p;
    for (const auto &[nome, v] : params) {
        if (std::holds_alternative<QDate>(v.storage()))
            p.emplace_back(nome, v.asDate());
        else if (std::holds_alternative<QString>(v.storage()))
            p.emplace_back(nome, v.asString());
        else
            p.emplace_back(nome, v.asInteger());
    }
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    // The process set up as the program's start sets it up.
    Permissoes::restringirPermissoes();
    FusoHorario::fixar();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (args.size() == 2 && args[0] == QLatin1String("--partida-bruta")) {
        try {
            return Bruto::partida(args[1]) > 0 ? 0 : 1;
        } catch (const std::exception &e) {
            std::cerr << "mendro-bench: " << e.what() << std::endl;
            return 1;
        }
    }
    const bool interno = args.size() == 2 && args[0] == QLatin1String("--partida");
    int codigo = 0;
    const std::optional<Opcoes> opcoes = interno ? Opcoes{} : lerOpcoes(args, codigo);
    if (!opcoes)
        return codigo;
    QApplication app(argc, argv);
    if (interno) {
        try {
            return partida(args[1]);
        } catch (const std::exception &e) {
            std::cerr << "mendro-bench: " << e.what() << std::endl;
            return 1;
        }
    }
    PrompterBancada prompter;
    PromptService::instalar(&prompter);
    const bool escala = opcoes->escala;
    // The parts to run (every one when none is named).
    const QStringList partes = opcoes->partes;
    const auto parte = [&](const char *nome) { return partes.isEmpty() || partes.contains(QLatin1String(nome)); };
    if (escala)
        Carga::escala() = {200000, 365};

    QTemporaryDir temporaria;
    const QString raiz = !opcoes->pasta.isEmpty() ? QDir(opcoes->pasta).absolutePath() : temporaria.path();
    QDir().mkpath(raiz);
    // The run's copy of the store and everything the run writes (journal, logs, printer files).
    const QString pasta = QDir(raiz).filePath(QStringLiteral("Execucao"));
    const QString arquivo = QDir(pasta).filePath(QStringLiteral("Mendro.fdb"));
    QTextStream out(stdout);
    try {
        Cronometro carga;
        const bool nova = Carga::prepararLoja(raiz, pasta);
        out << "store " << (nova ? "built" : "copied") << " in " << pasta << " (" << Carga::escala().produtos
            << " products, " << Carga::escala().dias << " days x " << Carga::kVendasPorDia << " sales x "
            << Carga::kItensPorVenda << " items) in " << QString::number(carga.ms() / 1000, 'f', 1) << " s\n";
        out.flush();

        std::vector<Linha> linhas;
        imprimirCabecalho();
        if (parte("partida")) {
            // A fresh process each time, while no other holds the file (the embedded engine keeps it
            // for one process); the raw one attaches and reads the same rows.
            Linha partida{QStringLiteral("cold start, a fresh process to a ready data module"), {}, {},
                          QStringLiteral("raw: a fresh process attaching and reading the schema and settings rows")};
            for (int i = 0; i < 10; ++i) {
                exigir(processo({QStringLiteral("--partida"), arquivo}, partida.medida), "cold start failed");
                exigir(processo({QStringLiteral("--partida-bruta"), arquivo}, partida.bruto), "raw cold start failed");
            }
            registrar(linhas, partida);
        }

        // The fiscal printer simulator beside the program, its files in the run's folder.
        qputenv("MENDRO_ECF_SIM_DIR", QFile::encodeName(pasta));
        exigir(Untbematech::CarregarBibliotecas(QCoreApplication::applicationDirPath()),
               "printer simulator not found beside mendro-bench");
        Untecf::GanchosECF::instancia().esperar = [](int) {};
        DriverAmbiente::instancia().dormir = [](int) {};

        QRandomGenerator r(20261214);
        Bruto bruto(arquivo);
        std::unique_ptr<ImpressoraBruta> impressoraBruta; // once the program's printer has opened its day
        JournalBruto journalBruto(QDir(pasta).filePath(QStringLiteral("journal-bruto")));

        Terminal t(arquivo, pasta);
        // Warm-up: the first sale of the run reads what every later one finds ready.
        exigir(t.lancar(QStringLiteral("1")), "warm-up refused");
        t.cancelar();

        if (parte("lancamento")) {
            Linha codigo{QStringLiteral("item launch by code, 50-item sale, simulator off"), {}, {}, {}};
            medirLancamentos(t, bruto, codigo, false, 4, 50, r);
            registrar(linhas, codigo);

            // 200 sales: fewer leave the 95th percentile to one or two samples.
            Linha primeiro{QStringLiteral("item launch, first item (opens the sale), simulator off"), {}, {}, {}};
            for (int v = 0; v < 200; ++v) {
                Cronometro c;
                exigir(t.lancar(QString::number(produtoAleatorio(r))), "first item refused");
                primeiro.medida.add(c);
                Cronometro cb;
                (void)bruto.abrirVenda(produtoAleatorio(r));
                primeiro.bruto.add(cb);
                t.cancelar();
            }
            registrar(linhas, primeiro);

            Linha barras{QStringLiteral("item launch by 13-digit bar code"), {}, {}, {}};
            medirLancamentos(t, bruto, barras, true, 4, 50, r);
            registrar(linhas, barras);
        }

        if (parte("gravacao")) {
            Linha gravar{QStringLiteral("storing a 5-item sale (number, rows, commit)"), {}, {}, {}};
            gravar.nota = QStringLiteral("raw: the program's stored rows written again, every column with its value");
            TMD &md = *t.md;
            for (int v = 0; v < 40; ++v) {
                Cronometro c;
                const int ven = md.InserirVenda({.TipoVenda = 1, .VEN_CF = QStringLiteral("N")});
                exigir(ven > 0, "sale not opened");
                for (int i = 1; i <= 5; ++i) {
                    const int pro = produtoAleatorio(r);
                    const VendaItemInserido item = md.InserirVendaItem(
                        {.CAI_DATA = md.dCAI_DATA, .VEN_CONTROLE = ven, .VIT_NUMLANCTO = i, .VIT_NUMLANCTOF = i,
                         .VIT_HORA = QTime::currentTime(), .PRO_CODIGO = pro, .PNI_NIVEL = 1,
                         .PRO_DESCRICAO = QStringLiteral("Produto"), .PNI_DESCRICAO = QStringLiteral("UN"),
                         .PRO_UNIDADE = QStringLiteral("UN"), .VIT_VLRUNIT = Currency::fromRaw(4 * Currency::Scale + Currency::Scale / 2),
                         .VIT_QTDE = Currency::fromRaw(Currency::Scale), .DPI_CODIGO = 1, .TipoVendaSite = 1,
                         .VIT_ALIQUOTA = QStringLiteral("T18,00")});
                    exigir(bool(item), "item not inserted");
                }
                exigir(md.AplicarVenda() == 0, "sale not stored");
                md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
                gravar.medida.add(c);
                md.FecharVenda();
                // The raw writes the rows the program stored, with their values.
                if (v == 0)
                    gravar.nota += QStringLiteral(" (") + bruto.copiarVendaDoPrograma(md.dCAI_DATA, ven) + QLatin1Char(')');
                Cronometro cb;
                bruto.gravarVenda5(Carga::kPrimeiroProduto + v);
                gravar.bruto.add(cb);
            }
            registrar(linhas, gravar);
        }

        if (parte("producao")) {
            // The kitchen and the bar of this terminal, each printing into a folder of the run.
            TMD &md = *t.md;
            for (int dpi : {1, 2}) {
                const SqlParams p{{QStringLiteral("DPI"), dpi}, {QStringLiteral("IMP"), 90 + dpi},
                                  {QStringLiteral("PORTA"), QDir(pasta).filePath(QStringLiteral("producao-%1/").arg(dpi))}};
                exigir(md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CADDEPTOIMPRESSAO (LOJ_CODIGO, DPI_CODIGO, DPI_DESCRICAO) "
                                                     "VALUES (1, :DPI, 'DEPARTAMENTO') MATCHING (LOJ_CODIGO, DPI_CODIGO)"),
                                      3, TMDDatabase::ibtAuxiliar, {p[0]}) == TMDDatabase::rsOk
                           && md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CADIMPRESSORA (LOJ_CODIGO, IMP_CODIGO, IMP_MARCAMOD, IMP_TERMICA, "
                                                            "IMP_AEXPANDIDO, IMP_DEXPANDIDO, IMP_AJUSTBOB, IMP_CMDGUILHOTINA) VALUES "
                                                            "(1, :IMP, 'TERMICA', 'S', '27,33,32', '27,33,0', 2, '29,86,1') MATCHING (LOJ_CODIGO, IMP_CODIGO)"),
                                             3, TMDDatabase::ibtAuxiliar, {p[1]}) == TMDDatabase::rsOk
                           && md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO RELIMPRPDV (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO, IMP_PORTA) "
                                                            "VALUES (1, 3, :IMP, :PORTA) MATCHING (LOJ_CODIGO, PDV_CODIGO, IMP_CODIGO)"),
                                             3, TMDDatabase::ibtAuxiliar, {p[1], p[2]}) == TMDDatabase::rsOk
                           && md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO RELIMPRDEPTO (LOJ_CODIGO, PDV_CODIGO, DPI_CODIGO, IMP_CODIGO) "
                                                            "VALUES (1, 3, :DPI, :IMP) MATCHING (LOJ_CODIGO, PDV_CODIGO, DPI_CODIGO)"),
                                             3, TMDDatabase::ibtAuxiliar, {p[0], p[1]}) == TMDDatabase::rsOk,
                       "production routing not written");
            }
            Linha producao{QStringLiteral("kitchen and bar tickets of a stored 50-item sale (2 tickets, items marked)"), {}, {},
                           QStringLiteral("raw: the sale's items, header and printers read, 2 tickets laid out and stored with the "
                                          "items marked, committed; each ticket written to its printer's folder and marked printed")};
            // The baseline's first tickets prepare its statements, untimed.
            exigir(bruto.ticketsProducao(bruto.gravarVenda(Carga::kPrimeiroProduto, 50), 3) == 2, "raw: tickets not printed");
            for (int v = 0; v < 40; ++v) {
                const int ven = md.InserirVenda({.TipoVenda = 1, .VEN_CF = QStringLiteral("N")});
                exigir(ven > 0, "sale not opened");
                for (int i = 1; i <= 50; ++i) {
                    const VendaItemInserido item = md.InserirVendaItem(
                        {.CAI_DATA = md.dCAI_DATA, .VEN_CONTROLE = ven, .VIT_NUMLANCTO = i, .VIT_NUMLANCTOF = i,
                         .VIT_HORA = QTime::currentTime(), .PRO_CODIGO = produtoAleatorio(r), .PNI_NIVEL = 1,
                         .PRO_DESCRICAO = QStringLiteral("Produto"), .PNI_DESCRICAO = QStringLiteral("UN"),
                         .PRO_UNIDADE = QStringLiteral("UN"), .VIT_VLRUNIT = Currency(4),
                         .VIT_QTDE = Currency(1), .DPI_CODIGO = 1 + i % 2, .TipoVendaSite = 1,
                         .VIT_ALIQUOTA = QStringLiteral("T18,00")});
                    exigir(bool(item), "item not inserted");
                }
                exigir(md.AplicarVenda() == 0, "sale not stored");
                md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
                md.FecharVenda();
                Cronometro c;
                const Producao::ResultadoProducao res = Producao::ImprimirDeptoVenda(md, md.dCAI_DATA, ven);
                producao.medida.add(c);
                exigir(bool(res) && res.tickets == 2, "tickets not routed");
                const int vendaBruta = bruto.gravarVenda(Carga::kPrimeiroProduto + v, 50);
                Cronometro cb;
                exigir(bruto.ticketsProducao(vendaBruta, 3) == 2, "raw: tickets not printed");
                producao.bruto.add(cb);
            }
            registrar(linhas, producao);
        }

        if (parte("pesquisa")) {
            const QVector<tOpcao> opcoes{{QStringLiteral("Descrição"), QStringLiteral("PRO_DESCRICAO")},
                                         {QStringLiteral("Código"), QStringLiteral("PRO_CODIGO")}};
            const QVector<tCampo> campos{{QStringLiteral("PRO_CODIGO"), QStringLiteral("Código"), {}, false},
                                         {QStringLiteral("PRO_DESCRICAO"), QStringLiteral("Descrição"), {}, false}};
            medirPesquisa(
                QStringLiteral("search dialog"),
                [&] {
                    return TfrmPesquisar::criar(QStringLiteral("Consulta de Produto"), opcoes, campos,
                                                QVector<TChave>{TChave{QStringLiteral("PRO_CODIGO"), QString()}},
                                                QStringLiteral("CADPRODUTO"), QStringLiteral("LOJ_CODIGO = :L"), {{QStringLiteral("L"), 1}});
                },
                bruto, false, escala ? 5 : 10, linhas);
            // The counter screen's product search (F2): every active level of the products.
            medirPesquisa(QStringLiteral("counter product search (F2)"), [] { return TfrmConsProduto::Criar(); }, bruto, true,
                          escala ? 5 : 10, linhas);
        }

        {
            // The printer learns the card's payment name before its day opens.
            exigir(Untecf::ProgramarFormaPagamento(2, QStringLiteral("Cartao"), QStringLiteral("1"), QString()),
                   "the printer did not take the card's payment name");
            exigir(t.md->ExecutarSQL(QStringLiteral("INSERT INTO CADFINALIZADORECF (LOJ_CODIGO, PDV_CODIGO, FIN_CODIGO, "
                                                    "ECF_DESCRICAO) VALUES (1, 3, 2, 'Cartao')"),
                                     0, TMDDatabase::ibtPrincipal, {})
                       == TMDDatabase::rsOk,
                   "card payment name not stored");
            t.md->ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            Linha fiscal{QStringLiteral("item launch, simulator on (journal and printer)"), {}, {},
                         QStringLiteral("raw: the product read, its journal written, the item sold on a twin printer, "
                                        "the item row committed, the journal removed")};
            exigir(t.fiscal(true), "the printer simulator did not open its day");
            impressoraBruta = std::make_unique<ImpressoraBruta>(
                Untdecbematech::CaminhoBiblioteca(QLatin1String(Untdecbematech::BibliotecaPrincipal),
                                                  QCoreApplication::applicationDirPath()),
                pasta, QDir(pasta).filePath(QStringLiteral("ecf-bruto")));
            if (parte("fiscal")) {
                medirLancamentos(t, bruto, fiscal, false, 3, 30, r, impressoraBruta.get(), &journalBruto);
                registrar(linhas, fiscal);
            }
        }

        if (parte("tela")) {
            // The keyboard counter screen: code typed, Enter, Enter on the quantity, as the operator
            // does, with the printer simulator and the journal; early and late items of 200-item sales.
            Linha cedo{QStringLiteral("screen item launch by code, simulator on, items 2-20 of the sale"), {}, {}, {}};
            Linha tarde{QStringLiteral("screen item launch by code, simulator on, items 181-200 of the sale"), {}, {}, {}};
            TfrmVdBalcao frm;
            frm.show();
            QCoreApplication::processEvents();
            auto *produto = frm.findChild<QLineEdit *>(QStringLiteral("edProduto"));
            auto *qtde = frm.findChild<QLineEdit *>(QStringLiteral("edQtde"));
            exigir(produto && qtde, "counter screen fields not found");
            const auto lancarPelaTela = [&](int pro) {
                produto->setFocus();
                produto->setText(QString::number(pro));
                enter(produto);
                enter(qtde);
                QCoreApplication::processEvents();
            };
            std::vector<double> leiturasCedo, leiturasTarde, paginasCedo, paginasTarde;
            const ContagemMon l0 = contagemMon(*t.md);
            const ContagemMon custoLeitura = contagemMon(*t.md) - l0;
            for (int v = 0; v < 3; ++v) {
                lancarPelaTela(produtoAleatorio(r));
                exigir(t.bal->bVendaAberta, "the screen did not open the sale");
                const int vendaBruta = bruto.abrirVenda(produtoAleatorio(r));
                impressoraBruta->abrirCupom();
                for (int i = 2; i <= 200; ++i) {
                    const int pro = produtoAleatorio(r);
                    const int antes = t.bal->iVIT_NUMLANCTO;
                    Linha *l = i <= 20 ? &cedo : i > 180 ? &tarde : nullptr;
                    // Records read by the launch, counted by the engine outside the timed part.
                    const ContagemMon lidosAntes = l ? contagemMon(*t.md) : ContagemMon{};
                    Cronometro c;
                    lancarPelaTela(pro);
                    const double ms = c.ms(), cpu = c.cpuMs();
                    if (l) {
                        const ContagemMon feito = contagemMon(*t.md) - lidosAntes - custoLeitura;
                        (l == &cedo ? leiturasCedo : leiturasTarde).push_back(double(feito.lidos));
                        (l == &cedo ? paginasCedo : paginasTarde).push_back(double(feito.paginas));
                    }
                    exigir(t.bal->iVIT_NUMLANCTO == antes + 1, "the screen did not launch the item");
                    const int proBruto = produtoAleatorio(r); // a product of its own, as above
                    Cronometro cb;
                    bruto.lancarItem(vendaBruta, i, proBruto, [&] {
                        journalBruto.item(vendaBruta, i, proBruto);
                        impressoraBruta->venderItem(proBruto);
                    });
                    journalBruto.excluir();
                    if (l) {
                        l->medida.ms.push_back(ms);
                        l->medida.cpu.push_back(cpu);
                        l->bruto.add(cb);
                    }
                }
                t.cancelar();
                impressoraBruta->cancelarCupom();
            }
            const auto nota = [](const std::vector<double> &lidos, const std::vector<double> &paginas) {
                double soma = 0;
                for (double p : paginas)
                    soma += p;
                return QStringLiteral("raw: as the launch with the simulator; per launch (MON$): records read p50 %1, "
                                      "pages written p50 %2, mean %3")
                    .arg(Amostras::percentil(lidos, 0.5))
                    .arg(Amostras::percentil(paginas, 0.5))
                    .arg(paginas.empty() ? 0.0 : soma / double(paginas.size()), 0, 'f', 1);
            };
            cedo.nota = nota(leiturasCedo, paginasCedo);
            tarde.nota = nota(leiturasTarde, paginasTarde);
            registrar(linhas, cedo);
            registrar(linhas, tarde);
        }

        if (parte("fechamento")) {
            // From the operator's confirmation to the stored sale with its coupon closed.
            Linha fechar{QStringLiteral("closing a 5-item sale, two payments, coupon on the simulator"), {}, {},
                         QStringLiteral("raw: the closing's reads, its journal written, the coupon's total, 2 payments and end on a "
                                        "twin printer with its counters read, the 2 payment records committed on their own, the "
                                        "sale's totals and 2 payment rows committed, the journal removed")};
            const DialogosFechamento dialogos;
            std::vector<double> lidos, paginas;
            {
                // The baseline's first closing prepares its statements, untimed.
                const int vendaBruta = bruto.abrirVenda(produtoAleatorio(r));
                impressoraBruta->abrirCupom();
                for (int i = 1; i <= 5; ++i)
                    impressoraBruta->venderItem(Carga::kPrimeiroProduto + i);
                bruto.fecharVendaFiscal(vendaBruta, [&] { impressoraBruta->fechar2Pagamentos(5); });
            }
            const ContagemMon l0 = contagemMon(*t.md);
            const ContagemMon custoLeitura = contagemMon(*t.md) - l0;
            for (int v = 0; v < 30; ++v) {
                for (int i = 0; i < 5; ++i)
                    exigir(t.lancar(QString::number(produtoAleatorio(r))), "item refused");
                PagamentoTouch p;
                exigir(p.Preparar({.VEN_CONTROLE = t.bal->iVEN_CONTROLE, .TipoVenda = 1, .VEN_VLRBRUTO = t.bal->vTotBruto,
                                   .FinalizarCupFiscal = true}),
                       "payment screen refused the amounts");
                const Currency metade = Currency::fromRaw((t.bal->vTotBruto.raw() / 2 / 100) * 100);
                exigir(p.EscolherFinalizador(p.LinhaFinalizador(1)), "cash not chosen");
                p.ccyValor = metade.format(QStringLiteral("0.00"));
                exigir(p.LancarPagamento(), "cash payment refused");
                exigir(p.EscolherFinalizador(p.LinhaFinalizador(2)), "card not chosen");
                exigir(p.LancarPagamento(), "card payment refused");
                prompter.fechamento = true;
                // Records read and pages written by the closing, counted by the engine outside the
                // timed part.
                const ContagemMon antes = contagemMon(*t.md);
                Cronometro c;
                FechamentoTouch f(p, dialogos);
                exigir(f.Executar() == FechamentoTouch::Resultado::Concluida, "sale not closed");
                fechar.medida.add(c);
                const ContagemMon feito = contagemMon(*t.md) - antes - custoLeitura;
                lidos.push_back(double(feito.lidos));
                paginas.push_back(double(feito.paginas));
                prompter.fechamento = false;
                t.bal->InicializarVenda(QStringLiteral("D"));
                const int vendaBruta = bruto.abrirVenda(produtoAleatorio(r));
                impressoraBruta->abrirCupom();
                impressoraBruta->venderItem(Carga::kPrimeiroProduto);
                for (int i = 2; i <= 5; ++i) {
                    const int pro = produtoAleatorio(r);
                    bruto.lancarItem(vendaBruta, i, pro);
                    impressoraBruta->venderItem(pro);
                }
                Cronometro cb;
                bruto.fecharVendaFiscal(vendaBruta, [&] {
                    journalBruto.fechamento(vendaBruta);
                    impressoraBruta->fechar2Pagamentos(5);
                });
                journalBruto.excluir();
                fechar.bruto.add(cb);
            }
            fechar.nota += QStringLiteral("; per closing (MON$): records read p50 %1 max %2, pages written p50 %3 max %4")
                               .arg(Amostras::percentil(lidos, 0.5))
                               .arg(Amostras::percentil(lidos, 1.0))
                               .arg(Amostras::percentil(paginas, 0.5))
                               .arg(Amostras::percentil(paginas, 1.0));
            bruto.encerrarLeitura();
            registrar(linhas, fechar);
        }

        if (parte("relatorios")) {
            // The reduction and closing reports of yesterday's opening of the terminal: 300 sales of
            // 5 items, each paid, with their hours, the cost columns, the group summary and the stock
            // sections switched on. The raw baseline reads the same aggregates with statements
            // prepared once.
            TMD &md = *t.md;
            const QDate ontem = Carga::hoje().addDays(-1);
            const SqlParams dia{{QStringLiteral("D"), ontem}};
            const auto executar = [&](const QString &sql, const SqlParams &p) {
                exigir(md.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk, "report day not prepared");
            };
            executar(QStringLiteral("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME) VALUES (1, 1, 'GERENTE') "
                                    "MATCHING (LOJ_CODIGO, FUN_CODIGO)"),
                     {});
            executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_VLRINICIAL, "
                                    "CAI_HRABERTURA, CAI_HRREDUCAO, CAI_DTREDUCAO, CAI_OPERADOR, CAI_GERENTE) "
                                    "VALUES (1, 3, :D, 1, 'F', 100, '07:00:00', '23:00:00', :D, 1, 1)"),
                     dia);
            executar(QStringLiteral("UPDATE VENDA SET VEN_HRFIMVENDA = DATEADD(MOD(VEN_CONTROLE, 16) + 7 HOUR TO CAST(CAI_DATA AS TIMESTAMP)) "
                                    "WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"),
                     dia);
            executar(QStringLiteral("UPDATE VENDAITEM SET VIT_HORA = DATEADD(MOD(VEN_CONTROLE, 16) HOUR TO TIME '07:00:00'), "
                                    "VIT_SUBTOTAL = VIT_QTDE * VIT_VLRUNIT, VIT_TIPOVENDASITE = 1, VIT_CANCITEM = 'N' "
                                    "WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D"),
                     dia);
            executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                                    "SELECT LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, 1, MOD(VEN_CONTROLE, 2) + 1, VEN_VLRTOTAL FROM VENDA "
                                    "WHERE LOJ_CODIGO = 1 AND CAI_DATA = :D AND PDV_CODIGO = 3"),
                     dia);
            for (const char *chave : {"CFG_EXIBIRCUSTOREL", "CFG_FECCXIMPRRESUMOMOVGRUPO", "CFG_FECCXIMPPRODFINDEBITO",
                                      "CFG_REDCXIMPPRODFINDEBITO", "CFG_FECCXIMPRPERDAESTOQUE", "CFG_REDCXIMPRPERDAESTOQUE",
                                      "CFG_FECCXIMPRENTRADAESTOQUE", "CFG_REDCXIMPRENTRADAESTOQUE", "CFG_FECCXIMPRFLASHESTOQUE",
                                      "CFG_REDCXIMPRFLASHESTOQUE", "CFG_REDCXEXIBVLR"})
                executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                        "VALUES (1, :K, 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                         {{QStringLiteral("K"), QString::fromLatin1(chave)}});
            md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            exigir(md.CarregarConfigGeral(), "settings not loaded");

            Linha reducao{QStringLiteral("reduction report, a day of 300 sales x 5 items among all the sales (text file)"), {}, {},
                          QStringLiteral("raw: the same aggregates, a line per row written to its file")};
            Linha fechamento{QStringLiteral("closing report, the same day (text file)"), {}, {},
                             QStringLiteral("raw: the same aggregates, a line per row written to its file, a sample of its own")};
            prompter.relatorio = true;
            for (int i = 0; i < 10; ++i) {
                Cronometro c;
                exigir(Untfuncoes::ImprimirReducaoCaixa({.LOJ_CODIGO = 1, .PDV_CODIGO = 3, .CAI_DATA = ontem, .CAI_ABERTURA = 1,
                                                         .ImprimirMovProduto = true, .ExibirValores = true,
                                                         .ExibirValoresZerados = false, .ImprimirFlashEstoque = true,
                                                         .TipoSaida = QStringLiteral("V"),
                                                         .Arquivo = QDir(pasta).filePath(QStringLiteral("CaixaParcial.TXT")),
                                                         .Parcial = false}),
                       "reduction report not written");
                reducao.medida.add(c);
                Cronometro cf;
                exigir(Untfuncoes::ImprimirFechato({.LOJ_CODIGO = 1, .PDV_CODIGO = 3, .CAI_DATA = ontem, .CAI_ABERTURA = 1,
                                                    .TipoSaida = QStringLiteral("V"),
                                                    .Arquivo = QDir(pasta).filePath(QStringLiteral("FECHATOCAIXA.TXT")),
                                                    .ExibirValoresZerados = false, .FlashEstoque = true, .Largura = 80})
                           .escrito,
                       "closing report not written");
                fechamento.medida.add(cf);
                Cronometro cb;
                exigir(bruto.relatorioCaixa(Bruto::Relatorio::Reducao, ontem, 3, 1, QDir(pasta).filePath(QStringLiteral("CaixaParcialBruto.TXT"))) > 0,
                       "raw: no report rows");
                reducao.bruto.add(cb);
                Cronometro cbf;
                exigir(bruto.relatorioCaixa(Bruto::Relatorio::Fechamento, ontem, 3, 1, QDir(pasta).filePath(QStringLiteral("FechatoBruto.TXT"))) > 0,
                       "raw: no report rows");
                fechamento.bruto.add(cbf);
            }
            // The daily cash report of the store for that day, every terminal, over the whole
            // history of sales.
            Linha diario{QStringLiteral("daily cash report, one day of the store among all its sales (text file)"), {}, {},
                         QStringLiteral("raw: the reduction's aggregates, a line per row written to its file")};
            for (int i = 0; i < 10; ++i) {
                Cronometro c;
                exigir(Untfuncoes::ImprimirCaixaDiario({.LOJ_CODIGO = 1, .CAI_DATA = ontem, .TipoSaida = QStringLiteral("V"),
                                                        .ExibirValoresZerados = false, .PDV_CODIGO = 0,
                                                        .Arquivo = QDir(pasta).filePath(QStringLiteral("CaixaDiario.TXT"))})
                           .escrito,
                       "daily cash report not written");
                diario.medida.add(c);
                Cronometro cb;
                exigir(bruto.relatorioCaixa(Bruto::Relatorio::Diario, ontem, 3, 1, QDir(pasta).filePath(QStringLiteral("CaixaDiarioBruto.TXT"))) > 0,
                       "raw: no report rows");
                diario.bruto.add(cb);
            }
            prompter.relatorio = false;
            registrar(linhas, reducao);
            registrar(linhas, fechamento);
            registrar(linhas, diario);
        }

        // The loaded sales as fiscal coupons spread over five fiscal printers, each day closed with
        // one Z reduction per printer: the whole loaded period (a year with --escala), so that the
        // files of a month read among a store's whole history of reductions (the SINTEGRA and SPED
        // parts share it).
        bool mesFiscalPronto = false;
        const QDate fimFiscal = Carga::hoje().addDays(-1);
        const QDate inicioFiscal = Carga::hoje().addDays(-Carga::escala().dias);
        const QDate inicioMesFiscal = fimFiscal.addDays(-29);
        const auto prepararMesFiscal = [&] {
            if (mesFiscalPronto)
                return;
            mesFiscalPronto = true;
            TMD &md = *t.md;
            const auto executar = [&](const QString &sql, const SqlParams &p) {
                exigir(md.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk, "fiscal period not prepared");
            };
            const QDate inicio = inicioFiscal, fim = fimFiscal;
            const SqlParams periodo{{QStringLiteral("I"), inicio}, {QStringLiteral("F"), fim}};
            executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_RAZAOSOCIAL, LOJ_CNPJ, LOJ_IE, LOJ_ENDERECO, LOJ_CEP, "
                                    "LOJ_CIDADE, LOJ_UF, LOJ_FONE, LOJ_PROP) VALUES (1, 'Loja de Carga', '11222333000181', '123456', "
                                    "'Rua A', '50000-000', 'Recife', 'PE', '8130000000', 'Gerente') MATCHING (LOJ_CODIGO)"),
                     {});
            executar(QStringLiteral("UPDATE VENDA SET VEN_CF = 'S', VEN_NUMSERIE = 'BENCH' || (MOD(VEN_CONTROLE, 5) + 1), "
                                    "VEN_COO = VEN_CONTROLE WHERE LOJ_CODIGO = 1 AND CAI_DATA BETWEEN :I AND :F"),
                     periodo);
            executar(QStringLiteral("UPDATE VENDAITEM SET VIT_CF = 'S', VIT_ALIQUOTA = '18,00', VIT_NUMLANCTOF = VIT_NUMLANCTO "
                                    "WHERE LOJ_CODIGO = 1 AND CAI_DATA BETWEEN :I AND :F"),
                     periodo);
            // each sale's own cash opening, closed (the files declare a sale only on its opening)
            executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO) "
                                    "SELECT DISTINCT V.LOJ_CODIGO, V.PDV_CODIGO, V.CAI_DATA, V.CAI_ABERTURA, 'F' FROM VENDA V "
                                    "WHERE V.LOJ_CODIGO = 1 AND V.CAI_DATA BETWEEN :I AND :F AND NOT EXISTS (SELECT 1 FROM CAIXA C "
                                    "WHERE C.LOJ_CODIGO = V.LOJ_CODIGO AND C.PDV_CODIGO = V.PDV_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                                    "AND C.CAI_ABERTURA = V.CAI_ABERTURA)"),
                     periodo);
            // Each day closed, with its five reductions and their totalisers.
            executar(QStringLiteral(
                         "EXECUTE BLOCK (DI DATE = :I, DF DATE = :F) AS DECLARE D DATE; DECLARE E INTEGER; DECLARE C INTEGER; BEGIN "
                         "D = DI; WHILE (D <= DF) DO BEGIN "
                         "UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'N') "
                         "MATCHING (LOJ_CODIGO, CAI_DATA); "
                         "E = 1; WHILE (E <= 5) DO BEGIN "
                         "C = 900000 + DATEDIFF(DAY FROM :DI TO :D) * 10 + :E; "
                         "INSERT INTO ARQMAGM (LOJ_CODIGO, ARM_CONTROLE, ARM_DATA, ARM_NUMSERIE, ARM_ECF, ARM_CRZ, ARM_CRO, ARM_COOINI, "
                         "ARM_COOFIM, ARM_VENDABRUTA, ARM_GTFIM, ARM_MANUAL) VALUES (1, :C, :D, 'BENCH' || :E, :E, :C, 1, 1, 999, 1000, "
                         "100000, 'N'); "
                         "INSERT INTO ARQMAGA (LOJ_CODIGO, ARM_CONTROLE, ARA_ALIQUOTA, ARA_VALOR) VALUES (1, :C, '1800', 1000); "
                         "E = E + 1; END "
                         "D = D + 1; END END"),
                     periodo);
            for (int ecf = 1; ecf <= 5; ++ecf)
                executar(QStringLiteral("UPDATE OR INSERT INTO CADECF (LOJ_CODIGO, ECF_NUMSERIE, ECF_CODIGO, ECF_ECF) VALUES (1, :S, 2, :E) "
                                        "MATCHING (LOJ_CODIGO, ECF_NUMSERIE)"),
                         {{QStringLiteral("S"), QStringLiteral("BENCH%1").arg(ecf)}, {QStringLiteral("E"), ecf}});
            // each sale under the reduction of its day and printer
            executar(QStringLiteral("UPDATE VENDA SET VEN_CRZ = 900000 + DATEDIFF(DAY FROM CAST(:I AS DATE) TO CAI_DATA) * 10 "
                                    "+ MOD(VEN_CONTROLE, 5) + 1 WHERE LOJ_CODIGO = 1 AND CAI_DATA BETWEEN :I AND :F"),
                     periodo);
            md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            recolher(md);
        };
        const QString reducoes = QStringLiteral("%1 reductions of 5 fiscal printers in the store's history").arg(Carga::escala().dias * 5);
        // A legal file's runs: the program's file (`programa`) beside the raw reads of the same
        // period (`tipo`), with the peak memory of each.
        const auto medirArquivoLegal = [&](Linha &l, int vezes, const std::function<void()> &programa, Bruto::Arquivo tipo,
                                           const QDate &inicio, const QDate &fim, const QString &arquivoBruto) {
            Picos picos, picosBrutos;
            bruto.prepararArquivo(tipo, inicio, fim);
            for (int i = 0; i < vezes; ++i) {
                picos.medir([&] {
                    Cronometro c;
                    programa();
                    l.medida.add(c);
                });
                picosBrutos.medir([&] {
                    Cronometro cb;
                    exigir(bruto.arquivoLegal(tipo, inicio, fim, QDir(pasta).filePath(arquivoBruto)) > 0, "raw: no rows");
                    l.bruto.add(cb);
                });
            }
            l.nota += picos.nota("the program's") + picosBrutos.nota("raw");
        };

        if (parte("sintegra")) {
            // The SINTEGRA file of the last month with every optional record on; with --escala also
            // of the whole year.
            prepararMesFiscal();
            Untsintegra::OpcoesSintegra todos;
            todos.reg60D = todos.reg60I = todos.reg60R = todos.reg61R = true;
            todos.reg53 = todos.reg74 = todos.entradas = true;
            const QString arquivo = QDir(pasta).filePath(QStringLiteral("Sintegra.TXT"));
            const auto medir = [&](const QString &nome, const QDate &inicio, const QDate &fim, int vezes) {
                Linha l{nome, {}, {}, QStringLiteral("%1; raw: the program's reads of the file, a line laid out per row read").arg(reducoes)};
                medirArquivoLegal(
                    l, vezes,
                    [&] {
                        // as the menu writes it: each line to the file as it is made
                        QStringList avisos;
                        bool movimento = false;
                        QString erro;
                        exigir(Untsintegra::GravarArquivoSintegra(1, inicio, fim, 1, todos, arquivo, movimento, avisos, erro) && movimento
                                   && avisos.isEmpty() && QFileInfo(arquivo).size() > inicio.daysTo(fim) * 300 * 100,
                               "SINTEGRA file not written");
                    },
                    Bruto::Arquivo::Sintegra, inicio, fim, QStringLiteral("SintegraBruto.TXT"));
                registrar(linhas, l);
            };
            medir(QStringLiteral("SINTEGRA file, a month of 5 fiscal printers, every optional record (within 10 s)"), inicioMesFiscal,
                  fimFiscal, 3);
            if (escala)
                medir(QStringLiteral("SINTEGRA file, a year of 5 fiscal printers, every optional record"), inicioFiscal, fimFiscal, 1);
        }

        if (parte("sped")) {
            // The SPED Fiscal (profile A, every coupon and item) and the electronic fiscal book of the
            // same month of five fiscal printers; with --escala the SPED of the whole year too.
            prepararMesFiscal();
            Untsped::OpcoesSped op;
            op.perfil = QStringLiteral("A");
            const auto nota = [&] { return QStringLiteral("%1; raw: the program's reads of the file, a line laid out per row read").arg(reducoes); };
            const auto medirSped = [&](const QString &nome, const QDate &inicio, const QDate &fim, int vezes) {
                Linha l{nome, {}, {}, nota()};
                medirArquivoLegal(
                    l, vezes,
                    [&] {
                        // as the menu writes it: the document blocks to the file as they are made
                        const QString arquivo = QDir(pasta).filePath(QStringLiteral("Sped.TXT"));
                        QString erro;
                        exigir(Untsped::GravarArquivoSped(1, inicio, fim, 0, op, arquivo, erro)
                                   && QFileInfo(arquivo).size() > inicio.daysTo(fim) * 300 * 20,
                               "SPED file not written");
                    },
                    Bruto::Arquivo::Sped, inicio, fim, QStringLiteral("SpedBruto.TXT"));
                registrar(linhas, l);
            };
            medirSped(QStringLiteral("SPED Fiscal file, a month of 5 fiscal printers, profile A (within 30 s)"), inicioMesFiscal, fimFiscal, 3);
            Linha lfe{QStringLiteral("Electronic fiscal book (LFE), the same month (within 30 s)"), {}, {}, nota()};
            medirArquivoLegal(
                lfe, 3,
                [&] {
                    QStringList linhasArquivo;
                    exigir(Untsped::LinhasLivroFiscalPAF(1, inicioMesFiscal, fimFiscal, 0, linhasArquivo) && linhasArquivo.size() > 30 * 300,
                           "LFE lines not built");
                    QString erro;
                    exigir(Untsintegra::GravarLinhasAnsi(QDir(pasta).filePath(QStringLiteral("LFE.TXT")), linhasArquivo, erro),
                           "LFE file not written");
                },
                Bruto::Arquivo::LivroFiscal, inicioMesFiscal, fimFiscal, QStringLiteral("LFEBruto.TXT"));
            registrar(linhas, lfe);
            Linha texto{QStringLiteral("Fiscal-book text file of the export menu, the same month (within 10 s)"), {}, {}, nota()};
            medirArquivoLegal(
                texto, 3,
                [&] {
                    QStringList linhasArquivo;
                    QString erro;
                    exigir(Untsintegra::LinhasLivroFiscalEletronico(1, inicioMesFiscal, fimFiscal, linhasArquivo, erro)
                               && linhasArquivo.size() > 30 * 300,
                           "fiscal-book text lines not built");
                    exigir(Untsintegra::GravarLinhasAnsi(QDir(pasta).filePath(QStringLiteral("ExportaLFE.TXT")), linhasArquivo, erro),
                           "fiscal-book text file not written");
                },
                Bruto::Arquivo::LivroTexto, inicioMesFiscal, fimFiscal, QStringLiteral("ExportaLFEBruto.TXT"));
            registrar(linhas, texto);
            if (escala)
                medirSped(QStringLiteral("SPED Fiscal file, a year of 5 fiscal printers, profile A"), inicioFiscal, fimFiscal, 1);
        }

        // The last month's loaded sales spread over five terminals as counter sales, each day's
        // openings closed (once for each period: the statements add only what is missing).
        const QDate fimMes = Carga::hoje().addDays(-1);
        const QDate inicioMes = fimMes.addDays(-29);
        const auto prepararPeriodo = [&](const QDate &inicio, const QDate &fim) {
            TMD &md = *t.md;
            const SqlParams periodo{{QStringLiteral("I"), inicio}, {QStringLiteral("F"), fim}};
            const auto executar = [&](const QString &sql) {
                exigir(md.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, periodo) == TMDDatabase::rsOk, "export period not prepared");
            };
            executar(QStringLiteral("UPDATE VENDA SET PDV_CODIGO = MOD(VEN_CONTROLE, 5) + 1 WHERE LOJ_CODIGO = 1 AND CAI_DATA BETWEEN :I AND :F"));
            executar(QStringLiteral("INSERT INTO VENDABALCAO (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VBA_CONTROLE, VBA_CTRLALEAT) "
                                    "SELECT V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE, V.VEN_CONTROLE, V.VEN_CONTROLE FROM VENDA V "
                                    "WHERE V.LOJ_CODIGO = 1 AND V.CAI_DATA BETWEEN :I AND :F AND NOT EXISTS (SELECT 1 FROM VENDABALCAO B "
                                    "WHERE B.LOJ_CODIGO = V.LOJ_CODIGO AND B.CAI_DATA = V.CAI_DATA AND B.VEN_CONTROLE = V.VEN_CONTROLE)"));
            executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                                    "SELECT V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE, 1, 1, V.VEN_VLRTOTAL FROM VENDA V "
                                    "WHERE V.LOJ_CODIGO = 1 AND V.CAI_DATA BETWEEN :I AND :F AND NOT EXISTS (SELECT 1 FROM VENDAFINAL F "
                                    "WHERE F.LOJ_CODIGO = V.LOJ_CODIGO AND F.CAI_DATA = V.CAI_DATA AND F.VEN_CONTROLE = V.VEN_CONTROLE)"));
            executar(QStringLiteral("INSERT INTO CAIXA (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO) "
                                    "SELECT DISTINCT V.LOJ_CODIGO, V.PDV_CODIGO, V.CAI_DATA, V.CAI_ABERTURA, 'F' FROM VENDA V "
                                    "WHERE V.LOJ_CODIGO = 1 AND V.CAI_DATA BETWEEN :I AND :F AND NOT EXISTS (SELECT 1 FROM CAIXA C "
                                    "WHERE C.LOJ_CODIGO = V.LOJ_CODIGO AND C.PDV_CODIGO = V.PDV_CODIGO AND C.CAI_DATA = V.CAI_DATA "
                                    "AND C.CAI_ABERTURA = V.CAI_ABERTURA)"));
            md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
        };
        const auto prepararMes = [&] { prepararPeriodo(inicioMes, fimMes); };

        if (parte("exportacao")) {
            // The movement export file of the last month, the loaded sales spread over five
            // terminals as counter sales, each day's openings closed.
            const QDate fim = fimMes;
            const QDate inicio = inicioMes;
            prepararMes();
            recolher(*t.md);
            Linha exportacao{QStringLiteral("movement export file, a month of 5 terminals (within 10 s)"), {}, {},
                             QStringLiteral("raw: the program's reads of the file, a line laid out per row read, written to its file")};
            const QString arquivo = QDir(pasta).filePath(QStringLiteral("Movimento.txt"));
            medirArquivoLegal(
                exportacao, 3,
                [&] {
                    QStringList linhasArquivo;
                    exigir(Exportacao::LinhasMovimento(1, inicio, fim, linhasArquivo) == Exportacao::Resultado::Gerado
                               && linhasArquivo.size() > 30 * 300 * 3,
                           "movement export lines not built");
                    QString erro;
                    exigir(Untsintegra::GravarLinhasAnsi(arquivo, linhasArquivo, erro), "movement export file not written");
                },
                Bruto::Arquivo::Exportacao, inicio, fim, QStringLiteral("MovimentoExportacaoBruto.TXT"));
            registrar(linhas, exportacao);
        }

        if (parte("sincronismo")) {
            // The head office's movement file of the same month, every day of it closed and not yet
            // sent (and with --escala also of the whole year), written as the synchronisation
            // writes it; beside it the same rows read raw and written to a file.
            TMD &md = *t.md;
            exigir(md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_RAZAOSOCIAL, LOJ_FANTASIA, LOJ_CODFRSITE, "
                                                 "LOJ_CODLJSITE) VALUES (1, 'Loja de Carga', 'Carga', '045', '123') MATCHING (LOJ_CODIGO)"),
                                  0, TMDDatabase::ibtPrincipal)
                       == TMDDatabase::rsOk,
                   "store codes not set");
            md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            if (MDIdentity(md).sCFG_PATHSINC.isEmpty())
                MDIdentity(md).sCFG_PATHSINC = QDir(pasta).filePath(QStringLiteral("FECHATO")) + QLatin1Char('/');
            // The days of the period are those not yet sent, and the others sent: the days and the
            // reductions.
            const auto pendentes = [&](const QDate &inicio, const QDate &fim) {
                prepararPeriodo(inicio, fim);
                const SqlParams periodo{{QStringLiteral("I"), inicio}, {QStringLiteral("F"), fim}};
                for (const char *sql : {"INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO, CAI_EXPORTADO) "
                                        "SELECT DISTINCT C.LOJ_CODIGO, C.CAI_DATA, 'N', 'N' FROM CAIXA C WHERE C.LOJ_CODIGO = 1 "
                                        "AND C.CAI_DATA BETWEEN :I AND :F AND NOT EXISTS (SELECT 1 FROM CAIXASITUACAO S "
                                        "WHERE S.LOJ_CODIGO = C.LOJ_CODIGO AND S.CAI_DATA = C.CAI_DATA)",
                                        "UPDATE CAIXASITUACAO SET CAI_ABERTO = 'N', CAI_EXPORTADO = IIF(CAI_DATA BETWEEN :I AND :F, 'N', 'S') "
                                        "WHERE LOJ_CODIGO = 1",
                                        "UPDATE ARQMAGM SET ARM_EXPORTADO = IIF(ARM_DATA BETWEEN :I AND :F, 'N', 'S') WHERE LOJ_CODIGO = 1"})
                    exigir(md.ExecutarSQL(QString::fromLatin1(sql), 0, TMDDatabase::ibtPrincipal, periodo) == TMDDatabase::rsOk,
                           "movement period not prepared");
                md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
                recolher(md);
            };
            const auto medir = [&](const QString &nome, const QDate &inicio, const QDate &fim, int vezes) {
                pendentes(inicio, fim);
                Linha l{nome, {}, {},
                        QStringLiteral("%1; raw: the program's reads of the file (the days not sent, then each of its statements "
                                       "over them), a line laid out per row read, written to its file")
                            .arg(mesFiscalPronto ? reducoes : QStringLiteral("no reductions in the store's history"))};
                medirArquivoLegal(
                    l, vezes,
                    [&] {
                        const Movimento::Geracao g = Movimento::GerarArquivoMovimento(md, 1, Movimento::DiasPendentes(1));
                        exigir(g.situacao == Movimento::Geracao::Gerado && g.linhas > inicio.daysTo(fim) * 300,
                               "movement file not written");
                    },
                    Bruto::Arquivo::Movimento, inicio, fim, QStringLiteral("MovimentoBruto.TXT"));
                registrar(linhas, l);
            };
            // The head office asks for it within 5 s: the table shows whether it is.
            medir(QStringLiteral("head-office movement file, a month of 5 terminals (5 s asked)"), inicioMes, fimMes, 3);
            if (escala)
                medir(QStringLiteral("head-office movement file, a year of 5 terminals"), inicioFiscal, fimFiscal, 1);
        }

        if (parte("massa")) {
            // The bulk screens' saves over every product of the store, audit rows included, beside
            // the same change as one UPDATE run directly on an attachment.
            TMDCore &md = *t.md;
            FbConnectionParams plog;
            plog.database = QDir(pasta).filePath(QStringLiteral("MendroLog.fdb"));
            {
                auto log = FbAttachment::create(plog);
                Schema::aplicar(*log, Schema::Banco::Log);
            }
            md.DefinirBancoLog(plog);
            bruto.abrirLog(plog.database);
            Linha precos{QStringLiteral("bulk price change, every product (+/-10 %, one transaction, audit rows)"), {}, {},
                         QStringLiteral("raw: old values read, one UPDATE of CADPRODUTONIVEL, an audit row a product")};
            Linha aliquotas{QStringLiteral("bulk tax-rate change, every product (one transaction, audit rows)"), {}, {},
                            QStringLiteral("raw: old values read, one UPDATE of RCADPRODUTO, an audit row a product")};
            // Fewer rounds on the large store, where one takes a minute.
            const int rodadas = escala ? 1 : 4;
            for (int i = 0; i < rodadas; ++i) {
                auto lp = ConfigProdutoValor::Carregar(1, {});
                exigir(int(lp.size()) >= Carga::escala().produtos, "price list not loaded");
                std::vector<int> todas(lp.size());
                for (size_t k = 0; k < todas.size(); ++k)
                    todas[k] = int(k);
                ConfigProdutoValor::AlterarPercentual(lp, todas, Currency(10), i % 2 == 0);
                Cronometro c;
                exigir(ConfigProdutoValor::SalvarPrecos(1, lp, todas) == ConfigProdutoValor::ResultadoGravacao::Gravado,
                       "bulk price change not saved");
                precos.medida.add(c);
                Cronometro cp;
                exigir(bruto.alterarComAuditoria(i % 2 == 0 ? "UPDATE CADPRODUTONIVEL SET PNI_VALOR = PNI_VALOR * 1.1 WHERE LOJ_CODIGO = 1"
                                                            : "UPDATE CADPRODUTONIVEL SET PNI_VALOR = PNI_VALOR * 0.9 WHERE LOJ_CODIGO = 1",
                                                 "SELECT PRO_CODIGO, CAST(PNI_VALOR * 100 AS BIGINT) FROM CADPRODUTONIVEL WHERE LOJ_CODIGO = 1",
                                                 QStringLiteral("PROD: %1 - VLR ANT: %2 - VLR: %2"))
                           >= Carga::escala().produtos,
                       "raw: prices not changed");
                precos.bruto.add(cp);

                auto la = ConfigAliquotaGeral::PopulaAliquota(1, 0, false);
                exigir(int(la.size()) >= Carga::escala().produtos, "tax list not loaded");
                std::vector<int> todasA(la.size());
                for (size_t k = 0; k < todasA.size(); ++k)
                    todasA[k] = int(k);
                ConfigAliquotaGeral::ValoresTodos v;
                v.aliquota = i % 2 == 0 ? QStringLiteral("FF") : QStringLiteral("18,00");
                ConfigAliquotaGeral::AlterarTodas(la, todasA, v);
                // The raw change first, to the value the list was loaded with, so that the save
                // then changes every row.
                Cronometro cr;
                exigir(bruto.alterarComAuditoria(i % 2 == 0 ? "UPDATE RCADPRODUTO SET PRO_ST = 'T', PRO_ALIQUOTA = 18 WHERE LOJ_CODIGO = 1"
                                                            : "UPDATE RCADPRODUTO SET PRO_ST = 'F', PRO_ALIQUOTA = 0 WHERE LOJ_CODIGO = 1",
                                                 "SELECT PRO_CODIGO, CAST(PRO_ALIQUOTA AS BIGINT) FROM RCADPRODUTO WHERE LOJ_CODIGO = 1",
                                                 QStringLiteral("PROD: %1 - ALIQ ANT: %2"))
                           >= Carga::escala().produtos,
                       "raw: tax rates not changed");
                aliquotas.bruto.add(cr);
                Cronometro ca;
                exigir(ConfigAliquotaGeral::SalvarDados(1, la, todasA) == ConfigAliquotaGeral::ResultadoGravacao::Gravado,
                       "bulk tax change not saved");
                aliquotas.medida.add(ca);
            }
            registrar(linhas, precos);
            registrar(linhas, aliquotas);

            // The bulk sale settings' save over every product of the store, beside the same
            // statements run directly on the attachment: the first save rewrites the store row,
            // the product and its main display row of every product; the next ones change the
            // priority and the combination flag, so only the store rows differ from what is stored.
            Linha primeira{QStringLiteral("bulk sale settings, first save, every product (one transaction)"), {}, {},
                           QStringLiteral("raw: the 3 UPDATEs a row, prepared once on the raw attachment")};
            Linha venda{QStringLiteral("bulk sale settings, priority changed, every product (one transaction)"), {}, {},
                        QStringLiteral("raw: the UPDATE of RCADPRODUTO a row, prepared once on the raw attachment")};
            exigir(ConfigProdutoVenda::CriarDisplaysProdutos(), "production display rows not created");
            const ConfigProdutoVenda::Listas listas = ConfigProdutoVenda::CarregarListas(1);
            // The raw rows of the lists, made before the clock starts.
            const auto brutoVenda = [&](const std::vector<ConfigProdutoVenda::Linha> &lv, bool todas) {
                std::vector<Bruto::ConfigVenda> linhasBrutas;
                linhasBrutas.reserve(lv.size());
                for (const auto &l : lv)
                    linhasBrutas.push_back({int(l.PRO_CODIGO), l.DPI_CODIGO, l.TRP_CODIGO, l.PRO_COMBINACAO, l.PRO_CGP, l.PRO_CST,
                                            l.PRO_CFOP, l.PRO_PRIORIDADE, l.PRO_NCM, l.PRO_DESCRESUMIDA, l.PRO_REGISTRAR});
                Cronometro cb;
                exigir(bruto.configurarVenda(linhasBrutas, todas) == int(lv.size()), "raw: sale settings not written");
                return cb;
            };
            for (int i = 0; i < rodadas + 1; ++i) {
                auto lv = ConfigProdutoVenda::Carregar(1, {}, listas);
                exigir(int(lv.size()) >= Carga::escala().produtos, "sale settings list not loaded");
                std::vector<int> todasV(lv.size());
                for (size_t k = 0; k < todasV.size(); ++k) {
                    todasV[k] = int(k);
                    lv[k].PRO_PRIORIDADE = QString::number(i + 1);
                    lv[k].PRO_COMBINACAO = i % 2 == 0 ? QStringLiteral("S") : QStringLiteral("N");
                }
                Cronometro cv;
                exigir(ConfigProdutoVenda::Salvar(1, lv, todasV) == ConfigProdutoVenda::ResultadoGravacao::Gravado,
                       "sale settings not saved");
                (i == 0 ? primeira : venda).medida.add(cv);
                (i == 0 ? primeira : venda).bruto.add(brutoVenda(lv, i == 0));
            }
            registrar(linhas, primeira);
            registrar(linhas, venda);
        }

        if (parte("faturamento")) {
            // The revenue reports and the counter listing over the whole loaded period, the sales
            // spread over five terminals, each with its cash day and opening. The raw baseline runs
            // each report's own statement prepared once, every row fetched: what the screen adds is
            // the reading into its table, the computed columns and the sums.
            TMD &md = *t.md;
            const auto executar = [&](const QString &sql) {
                exigir(md.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, {}) == TMDDatabase::rsOk, "revenue period not prepared");
            };
            executar(QStringLiteral("UPDATE VENDA SET PDV_CODIGO = MOD(VEN_CONTROLE, 5) + 1, CAI_ABERTURA = 1, VEN_SITUACAO = 'F' "
                                    "WHERE LOJ_CODIGO = 1"));
            executar(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'N', VIT_SUBTOTAL = VIT_QTDE * VIT_VLRUNIT, "
                                    "VIT_HORA = DATEADD(MOD(VEN_CONTROLE, 16) HOUR TO TIME '07:00:00') WHERE LOJ_CODIGO = 1"));
            executar(QStringLiteral("MERGE INTO CAIXASITUACAO S USING (SELECT DISTINCT CAI_DATA FROM VENDA WHERE LOJ_CODIGO = 1) V "
                                    "ON S.LOJ_CODIGO = 1 AND S.CAI_DATA = V.CAI_DATA WHEN NOT MATCHED THEN "
                                    "INSERT (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, V.CAI_DATA, 'N')"));
            executar(QStringLiteral("MERGE INTO CAIXA C USING (SELECT DISTINCT CAI_DATA, PDV_CODIGO FROM VENDA WHERE LOJ_CODIGO = 1) V "
                                    "ON C.LOJ_CODIGO = 1 AND C.CAI_DATA = V.CAI_DATA AND C.PDV_CODIGO = V.PDV_CODIGO AND C.CAI_ABERTURA = 1 "
                                    "WHEN NOT MATCHED THEN INSERT (LOJ_CODIGO, PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, "
                                    "CAI_OPERADOR, CAI_GERENTE) VALUES (1, V.PDV_CODIGO, V.CAI_DATA, 1, 'F', 1, 1)"));
            for (int pdv = 1; pdv <= 5; ++pdv)
                exigir(md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CADPDV (LOJ_CODIGO, PDV_CODIGO, PDV_DESCRICAO) VALUES (1, :P, :N) "
                                                     "MATCHING (LOJ_CODIGO, PDV_CODIGO)"),
                                      0, TMDDatabase::ibtPrincipal,
                                      {{QStringLiteral("P"), pdv}, {QStringLiteral("N"), QStringLiteral("Caixa %1").arg(pdv)}}) ==
                           TMDDatabase::rsOk,
                       "terminals not prepared");
            md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            recolher(md);

            const QDate fim = Carga::hoje();
            const QDate inicio = fim.addDays(-Carga::escala().dias - 1);
            Faturamento::Filtro f;
            f.loja = 1;
            f.inicial = inicio;
            f.final = fim;
            VendasModo::Filtro fv;
            fv.loja = 1;
            fv.inicial = inicio;
            fv.final = fim;
            const auto bruta = [&](const Relatorios::Consulta &c) { return bruto.consulta(c.sql, parametrosBrutos(c.parametros)); };
            struct Relatorio
            {
                QString nome;
                std::function<bool()> tela;
                std::function<int()> cru;
            };
            const std::vector<Relatorio> relatorios{
                {QStringLiteral("revenue by date"), [&] { return Faturamento::Executar(Faturamento::PorData(f)).has_value(); },
                 [&] { return bruta(Faturamento::PorData(f)); }},
                {QStringLiteral("revenue by hour (24 slots)"), [&] { return Faturamento::PorHora(f, true).has_value(); },
                 [&] { return bruta(Faturamento::PorFaixas(f, true)); }},
                {QStringLiteral("revenue by terminal"), [&] { return Faturamento::Executar(Faturamento::PorPdv(f)).has_value(); },
                 [&] { return bruta(Faturamento::PorPdv(f)); }},
                {QStringLiteral("revenue by operator and date"), [&] { return Faturamento::Executar(Faturamento::PorOperadorData(f)).has_value(); },
                 [&] { return bruta(Faturamento::PorOperadorData(f)); }},
                {QStringLiteral("counter sales listing"),
                 [&] { return VendasModo::Listar(VendasModo::Modo::Balcao, fv).has_value(); },
                 [&] {
                     // The rows as the screen gets them, in the sales' order, put in the listing's.
                     const Relatorios::Consulta c = VendasModo::Listagem(VendasModo::Modo::Balcao, fv, VendasModo::Ordem::Programa);
                     return bruto.consultaOrdenada(c.sql, parametrosBrutos(c.parametros), VendasModo::ColunasOrdem(VendasModo::Modo::Balcao));
                 }},
            };
            for (const Relatorio &x : relatorios) {
                Linha l{x.nome + QStringLiteral(", the whole period, 5 terminals (within 2 s)"), {}, {},
                        QStringLiteral("raw: the same statement")};
                for (int i = 0; i < 5; ++i) {
                    Cronometro c;
                    exigir(x.tela(), "revenue report failed");
                    l.medida.add(c);
                    Cronometro cb;
                    x.cru();
                    l.bruto.add(cb);
                }
                registrar(linhas, l);
            }
        }

        if (parte("extrato")) {
            // A customer who ate on account every day of the period: one sale in a hundred of the
            // loaded store carried on her open account, and a payment on it each week. Her
            // statement over the whole period (a year with --escala) is built as the screen shows
            // it and prints it; the raw baseline runs the statement's own row query prepared once
            // and fetches every row.
            TMD &md = *t.md;
            const auto executar = [&](const QString &sql, const SqlParams &p = {}) {
                exigir(md.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk, "account not prepared");
            };
            executar(QStringLiteral("UPDATE OR INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME) VALUES (1, 9001, 'CLIENTE DA BANCADA') "
                                    "MATCHING (LOJ_CODIGO, CLI_CODIGO)"));
            executar(QStringLiteral("UPDATE OR INSERT INTO VENDACLIENTE (LOJ_CODIGO, VCL_CONTROLE, CLI_CODIGO, VCL_SITUACAO) "
                                    "VALUES (1, 9001, 9001, 'A') MATCHING (LOJ_CODIGO, VCL_CONTROLE)"));
            executar(QStringLiteral("UPDATE VENDA SET VCL_CONTROLE = 9001, VEN_SITUACAO = 'F' WHERE LOJ_CODIGO = 1 AND MOD(VEN_CONTROLE, 100) = 0"));
            executar(QStringLiteral("UPDATE VENDAITEM SET VIT_CANCELADO = 'N' WHERE LOJ_CODIGO = 1 AND MOD(VEN_CONTROLE, 100) = 0 "
                                    "AND VIT_CANCELADO IS NULL"));
            const QDate fim = Carga::hoje();
            const QDate inicio = fim.addDays(-Carga::escala().dias - 1);
            int numero = 0;
            for (QDate d = inicio; d <= fim; d = d.addDays(7))
                executar(QStringLiteral("UPDATE OR INSERT INTO VENDACLIENTEPAGTO (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO, CAI_DATA, PDV_CODIGO, "
                                        "CAI_ABERTURA, VCP_VALOR, VCP_CANCELADO) VALUES (1, 9001, :N, :D, 1, 1, 50, 'N') "
                                        "MATCHING (LOJ_CODIGO, VCL_CONTROLE, VCP_NUMPAGTO)"),
                         {{QStringLiteral("N"), ++numero}, {QStringLiteral("D"), d}});
            md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);

            const ExtratoPeriodo::Criterios c{9001, inicio, fim, 0};
            const ExtratoPeriodo::Consulta q = ExtratoPeriodo::ConsultaLinhas(c, false);
            Linha extrato{QStringLiteral("customer statement by period, the whole period, one sale in 100 on her account (within 2 s)"), {}, {},
                          QStringLiteral("raw: the statement's row query, every row fetched")};
            for (int i = 0; i < 5; ++i) {
                Cronometro cr;
                const std::optional<QStringList> linhasExtrato = ExtratoPeriodo(c).Linhas(48);
                extrato.medida.add(cr);
                exigir(linhasExtrato && linhasExtrato->size() > 100, "the statement was not built");
                Cronometro cb;
                exigir(bruto.consulta(q.sql, parametrosBrutos(q.params)) > 0, "the raw statement read nothing");
                extrato.bruto.add(cb);
            }
            registrar(linhas, extrato);
        }

        if (parte("mapa")) {
            // The table map on a busy evening: 200 tables, each with an open sale of 5 items on
            // today's open cash day, read as the map opens or refreshes ("Exibir todas Mesas", the
            // free tables listed, idle ones told apart). The raw baseline runs the same statement
            // prepared once and fetches every row.
            TMD &md = *t.md;
            const QDate hoje = QDate::currentDate();
            const auto executar = [&](const QString &sql, const SqlParams &p) {
                exigir(md.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk, "tables not prepared");
            };
            executar(QStringLiteral("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S') "
                                    "MATCHING (LOJ_CODIGO, CAI_DATA)"),
                     {{QStringLiteral("D"), hoje}});
            for (int mesa = 1; mesa <= 200; ++mesa) {
                const int venda = 900000 + mesa;
                executar(QStringLiteral("UPDATE OR INSERT INTO CADMESA (LOJ_CODIGO, MES_CODIGO) VALUES (1, :M) MATCHING (LOJ_CODIGO, MES_CODIGO)"),
                         {{QStringLiteral("M"), mesa}});
                executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO, VEN_VLRTOTAL, "
                                        "PDV_CODIGO) VALUES (1, :D, :V, 3, :S, 50, 3)"),
                         {{QStringLiteral("D"), hoje}, {QStringLiteral("V"), venda},
                          {QStringLiteral("S"), mesa % 10 == 0 ? QStringLiteral("P") : QStringLiteral("A")}});
                executar(QStringLiteral("INSERT INTO VENDAMESA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VME_CONTROLE, MES_CODIGO, VME_HRABERTURA) "
                                        "VALUES (1, :D, :V, :C, :M, '19:00:00')"),
                         {{QStringLiteral("D"), hoje}, {QStringLiteral("V"), venda}, {QStringLiteral("C"), mesa}, {QStringLiteral("M"), mesa}});
                for (int item = 1; item <= 5; ++item)
                    executar(QStringLiteral("INSERT INTO VENDAITEM (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VIT_NUMLANCTO, PRO_CODIGO, "
                                            "VIT_QTDE, VIT_VLRUNIT, VIT_HORA, VIT_CANCELADO) VALUES (1, :D, :V, :I, :P, 1, 10, :H, 'N')"),
                             {{QStringLiteral("D"), hoje}, {QStringLiteral("V"), venda}, {QStringLiteral("I"), item},
                              {QStringLiteral("P"), produtoAleatorio(r)},
                              {QStringLiteral("H"), QTime(19, 0).addSecs(60 * (mesa % 120) + item)}});
            }
            for (const char *chave : {"CFG_EXIBMESADISPMAPAMESA", "CFG_EXIBMESAOCIOMAPAMESA"})
                executar(QStringLiteral("UPDATE OR INSERT INTO CONFIGGERAL (LOJ_CODIGO, CFG_HABILITACAO, CFG_VALOR) "
                                        "VALUES (1, :K, 'S') MATCHING (LOJ_CODIGO, CFG_HABILITACAO)"),
                         {{QStringLiteral("K"), QString::fromLatin1(chave)}});
            md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            exigir(md.CarregarConfigGeral(), "settings not loaded");

            const MapaMesa::Filtros filtros;
            const MapaMesa::Config config = MapaMesa::Config::ler();
            const QString sql = MapaMesa::RetoSQLCons(filtros, config);
            Linha mapa{QStringLiteral("table map opened or refreshed, 200 tables with open sales (the map's rows read)"), {}, {},
                       QStringLiteral("raw: the same statement, every row fetched")};
            for (int i = 0; i < 30; ++i) {
                Cronometro c;
                const std::vector<MapaMesa::Linha> lidas = MapaMesa::Carregar(filtros, config);
                mapa.medida.add(c);
                exigir(lidas.size() >= 200, "the map did not read the tables");
                Cronometro cb;
                exigir(bruto.mapaMesas(sql, hoje, hoje, 30) >= 200, "the raw map did not read the tables");
                mapa.bruto.add(cb);
            }
            registrar(linhas, mapa);

            // The same on the map's window: the rows read and the 200 table panels laid out and
            // drawn, as the waiter sees the refresh every 20 seconds.
            Linha janela{QStringLiteral("table map window refreshed and drawn, 200 tables with open sales"), {}, {},
                         QStringLiteral("raw: the same statement, every row fetched, the panels that fit drawn on an image")};
            {
                TfrmMapaMesa frm;
                frm.resize(1366, 768);
                frm.show();
                QApplication::processEvents();
                const auto *lista = frm.findChild<QListView *>();
                exigir(lista != nullptr, "the map has no table list");
                QImage tela(lista->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
                for (int i = 0; i < 30; ++i) {
                    Cronometro c;
                    frm.AtualizarTabela();
                    frm.repaint();
                    QApplication::processEvents();
                    janela.medida.add(c);
                    Cronometro cb;
                    exigir(bruto.mapaMesasDesenhado(sql, hoje, hoje, 30, tela, lista->gridSize().width(), config.area) >= 200,
                           "the raw map did not read the tables");
                    janela.bruto.add(cb);
                }
            }
            registrar(linhas, janela);
        }

        if (parte("delivery")) {
            // A busy delivery evening: 500 orders on today's open cash day (open, dispatched and
            // settled), each with its customer, courier and delivery times, read as the order list
            // opens or refreshes (every order, its lateness worked out, the grid filled) and as the
            // dispatch screen reads the open ones. The raw baseline runs the list's statement
            // prepared once and fetches every row.
            TMD &md = *t.md;
            const QDate hoje = QDate::currentDate();
            const auto executar = [&](const QString &sql, const SqlParams &p) {
                exigir(md.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk, "orders not prepared");
            };
            executar(QStringLiteral("UPDATE OR INSERT INTO CAIXASITUACAO (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, :D, 'S') "
                                    "MATCHING (LOJ_CODIGO, CAI_DATA)"),
                     {{QStringLiteral("D"), hoje}});
            executar(QStringLiteral("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ENTREGADOR) "
                                    "VALUES (1, 901, 'ENTREGADOR DA BANCADA', 'S') MATCHING (LOJ_CODIGO, FUN_CODIGO)"),
                     {});
            for (int t = 1; t <= 2; ++t)
                executar(QStringLiteral("UPDATE OR INSERT INTO CADTEMPODELIVERY (LOJ_CODIGO, TVD_CODIGO, TVD_DESCRICAO, TVD_TEMPO) "
                                        "VALUES (1, :T, 'TEMPO', 30) MATCHING (LOJ_CODIGO, TVD_CODIGO)"),
                         {{QStringLiteral("T"), t}});
            for (int n = 1; n <= 500; ++n) {
                const int venda = 950000 + n;
                const QString sit = n % 3 == 0 ? QStringLiteral("F") : n % 3 == 1 ? QStringLiteral("A") : QStringLiteral("E");
                const QDateTime abertura(hoje, QTime(18, 0).addSecs(20 * n));
                executar(QStringLiteral("UPDATE OR INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE, CLI_ENDERECO, CLI_BAIRRO) "
                                        "VALUES (1, :C, :N, :F, 'RUA DA BANCADA', 'CENTRO') MATCHING (LOJ_CODIGO, CLI_CODIGO)"),
                         {{QStringLiteral("C"), 90000 + n}, {QStringLiteral("N"), QStringLiteral("CLIENTE %1").arg(n)},
                          {QStringLiteral("F"), QStringLiteral("8199%1").arg(n, 7, 10, QLatin1Char('0'))}});
                executar(QStringLiteral("INSERT INTO VENDA (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VEN_TIPOVENDA, VEN_SITUACAO, VEN_VLRBRUTO, "
                                        "VEN_VLRTOTAL, PDV_CODIGO) VALUES (1, :D, :V, 2, :S, 40, 45, 1)"),
                         {{QStringLiteral("D"), hoje}, {QStringLiteral("V"), venda}, {QStringLiteral("S"), sit}});
                executar(QStringLiteral("INSERT INTO VENDADELIVERY (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VDE_NUMPEDIDO, CLI_CODIGO, ENT_CODIGO, "
                                        "VDE_HRABERTURA, VDE_HRENVPRODUCAO, VDE_HREXPEDICAO, VDE_HRFECHATO, TVD_CODPRODUCAO, TVD_CODENTREGA, "
                                        "VDE_VLRTXENTR) VALUES (1, :D, :V, :N, :C, :E, :A, :A, :X, :Y, '1', '2', 5)"),
                         [&] {
                             // Each value set apart: a null or a value, as the order's situation says.
                             SqlParams p{{QStringLiteral("D"), hoje}, {QStringLiteral("V"), venda}, {QStringLiteral("N"), n},
                                         {QStringLiteral("C"), 90000 + n}, {QStringLiteral("A"), abertura}};
                             p.emplace_back(QStringLiteral("E"), SqlValue());
                             p.emplace_back(QStringLiteral("X"), SqlValue());
                             p.emplace_back(QStringLiteral("Y"), SqlValue());
                             if (sit != QLatin1String("A")) {
                                 p[5].second = SqlValue(901);
                                 p[6].second = SqlValue(abertura.addSecs(1500));
                             }
                             if (sit == QLatin1String("F"))
                                 p[7].second = SqlValue(abertura.addSecs(3000));
                             return p;
                         }());
            }
            md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            const PedidosDelivery::ConsultaSql q = PedidosDelivery::SqlListaGeral();
            std::vector<std::pair<QString, QVariant>> crus;
            for (const auto &[nome, v] : q.params)
                crus.emplace_back(QString::fromLatin1(nome), v);
            Linha lista{QStringLiteral("delivery order list opened or refreshed, 500 orders of the day (within 200 ms)"), {}, {},
                        QStringLiteral("raw: the list's statement, every row fetched")};
            Linha expedicao{QStringLiteral("dispatch screen's open orders read, 500 orders of the day (within 200 ms)"), {}, {},
                            QStringLiteral("raw: the list's statement, every row fetched")};
            {
                QWidget pai;
                GradePedidos grade(&pai, {{QStringLiteral("Pedido"), [](const PedidosDelivery::Pedido &p) { return QString::number(p.VDE_NUMPEDIDO); }},
                                          {QStringLiteral("Cliente"), [](const PedidosDelivery::Pedido &p) { return p.CLI_NOME; }},
                                          {QStringLiteral("Fone"), [](const PedidosDelivery::Pedido &p) { return p.CLI_FONE; }},
                                          {QStringLiteral("Tempo"), [](const PedidosDelivery::Pedido &p) { return p.TempoGeral; }, true},
                                          {QStringLiteral("Entregador"), [](const PedidosDelivery::Pedido &p) { return p.FUN_NOME; }}},
                                   true);
                for (int i = 0; i < 30; ++i) {
                    Cronometro c;
                    PedidosDelivery::ConsultaPedidos consulta(QLatin1Char(' '), false, 0, false);
                    exigir(consulta.Carregar(), "the order list was not read");
                    grade.preencher(consulta.Pedidos);
                    lista.medida.add(c);
                    exigir(consulta.Pedidos.size() >= 500, "the order list missed orders");
                    Cronometro cb;
                    exigir(bruto.consulta(q.sql, crus) >= 500, "the raw list read nothing");
                    lista.bruto.add(cb);

                    Cronometro ce;
                    PedidosDelivery::ExpedicaoPedidos e(true);
                    exigir(e.CarregarPedidos() && e.Pedidos.size() >= 160, "the open orders were not read");
                    expedicao.medida.add(ce);
                    Cronometro cbe;
                    exigir(bruto.consulta(q.sql, crus) >= 500, "the raw list read nothing");
                    expedicao.bruto.add(cbe);
                }
            }
            registrar(linhas, lista);
            registrar(linhas, expedicao);
        }

        if (parte("diarios")) {
            // The daily sales files of the last month: the loaded sales spread over five terminals,
            // each day with its openings, the items fiscal and every sale paid in one payment.
            TMD &md = *t.md;
            const QDate fim = Carga::hoje().addDays(-1);
            const QDate inicio = fim.addDays(-29);
            const SqlParams periodo{{QStringLiteral("I"), inicio}, {QStringLiteral("F"), fim}};
            const auto executar = [&](const QString &sql, const SqlParams &p) {
                exigir(md.ExecutarSQL(sql, 0, TMDDatabase::ibtPrincipal, p) == TMDDatabase::rsOk, "daily files' month not prepared");
            };
            executar(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_RAZAOSOCIAL, LOJ_FANTASIA, LOJ_CNPJ, LOJ_CODLJSITE, "
                                    "LOJ_CODFRSITE) VALUES (1, 'Loja de Carga', 'Carga', '11222333000181', '0105', '77') MATCHING (LOJ_CODIGO)"),
                     {});
            executar(QStringLiteral("UPDATE OR INSERT INTO CADFUNCIONARIO (LOJ_CODIGO, FUN_CODIGO, FUN_NOME, FUN_ATIVO) VALUES (1, 1, 'Operador', 'S') "
                                    "MATCHING (LOJ_CODIGO, FUN_CODIGO)"),
                     {});
            executar(QStringLiteral("UPDATE VENDA SET PDV_CODIGO = MOD(VEN_CONTROLE, 5) + 1, CAI_ABERTURA = 1, VEN_SITUACAO = 'F', "
                                    "VEN_COO = LPAD(VEN_CONTROLE, 6, '0'), VEN_HORACF = '12:00:00', VEN_DATAECF = CAI_DATA "
                                    "WHERE LOJ_CODIGO = 1 AND CAI_DATA BETWEEN :I AND :F"),
                     periodo);
            executar(QStringLiteral("UPDATE VENDAITEM SET VIT_CF = 'S', VIT_CANCELADO = 'N', VIT_CANCITEM = 'N', VIT_ALIQUOTA = '18,00', "
                                    "VIT_SUBTOTAL = VIT_QTDE * VIT_VLRUNIT, VIT_NUMLANCTOF = VIT_NUMLANCTO "
                                    "WHERE LOJ_CODIGO = 1 AND CAI_DATA BETWEEN :I AND :F"),
                     periodo);
            executar(QStringLiteral("INSERT INTO VENDAFINAL (LOJ_CODIGO, CAI_DATA, VEN_CONTROLE, VFI_NUMFINA, FIN_CODIGO, VFI_VALOR) "
                                    "SELECT V.LOJ_CODIGO, V.CAI_DATA, V.VEN_CONTROLE, 1, MOD(V.VEN_CONTROLE, 2) + 1, V.VEN_VLRTOTAL FROM VENDA V "
                                    "WHERE V.LOJ_CODIGO = 1 AND V.CAI_DATA BETWEEN :I AND :F AND NOT EXISTS (SELECT 1 FROM VENDAFINAL F "
                                    "WHERE F.LOJ_CODIGO = V.LOJ_CODIGO AND F.CAI_DATA = V.CAI_DATA AND F.VEN_CONTROLE = V.VEN_CONTROLE)"),
                     periodo);
            executar(QStringLiteral("MERGE INTO CAIXASITUACAO S USING (SELECT DISTINCT CAI_DATA FROM VENDA WHERE LOJ_CODIGO = 1 "
                                    "AND CAI_DATA BETWEEN :I AND :F) V ON S.LOJ_CODIGO = 1 AND S.CAI_DATA = V.CAI_DATA "
                                    "WHEN MATCHED THEN UPDATE SET CAI_ABERTO = 'N' "
                                    "WHEN NOT MATCHED THEN INSERT (LOJ_CODIGO, CAI_DATA, CAI_ABERTO) VALUES (1, V.CAI_DATA, 'N')"),
                     periodo);
            executar(QStringLiteral("MERGE INTO CAIXA C USING (SELECT DISTINCT CAI_DATA, PDV_CODIGO FROM VENDA WHERE LOJ_CODIGO = 1 "
                                    "AND CAI_DATA BETWEEN :I AND :F) V ON C.LOJ_CODIGO = 1 AND C.CAI_DATA = V.CAI_DATA "
                                    "AND C.PDV_CODIGO = V.PDV_CODIGO AND C.CAI_ABERTURA = 1 WHEN NOT MATCHED THEN INSERT (LOJ_CODIGO, "
                                    "PDV_CODIGO, CAI_DATA, CAI_ABERTURA, CAI_SITUACAO, CAI_HRABERTURA, CAI_OPERADOR, CAI_GERENTE) "
                                    "VALUES (1, V.PDV_CODIGO, V.CAI_DATA, 1, 'F', '08:00:00', 1, 1)"),
                     periodo);
            md.ConfirmarTransacao(TMDDatabase::ibtPrincipal);
            const QString saida = QDir(pasta).filePath(QStringLiteral("diarios"));
            const QString diaria = QStringLiteral("raw: the program's reads of each day's file (the period's, then each day's and each "
                                                  "opening's), a line laid out per row read, a file a day written");
            Linha tabrano{QStringLiteral("Tabrano daily files, a month of 5 terminals, 300 sales x 5 items a day (within 10 s)"), {}, {}, diaria};
            Linha pelmont{QStringLiteral("Pelmont daily files, the same month (within 10 s)"), {}, {}, diaria};
            Linha finalizadores{QStringLiteral("payment-method file, the same month (within 10 s)"), {}, {},
                                QStringLiteral("raw: the program's reads of the file, a line laid out per row read, written to its file")};
            const QString saidaBruta = QDir(pasta).filePath(QStringLiteral("diarios-bruto"));
            // The baseline's statements prepared by a first run, untimed.
            for (const Bruto::ArquivoDiario tipo : {Bruto::ArquivoDiario::Tabrano, Bruto::ArquivoDiario::Pelmont})
                exigir(bruto.arquivosDiarios(tipo, inicio, fim, saidaBruta) > 30 * 300, "raw: daily files not read");
            bruto.prepararArquivo(Bruto::Arquivo::Finalizadores, inicio, fim);
            prompter.relatorio = true;
            for (int i = 0; i < 3; ++i) {
                Cronometro ct;
                exigir(ExportacaoTabrano::GerarArquivoTabrano(1, inicio, fim, saida), "Tabrano files not written");
                tabrano.medida.add(ct);
                Cronometro ctb;
                exigir(bruto.arquivosDiarios(Bruto::ArquivoDiario::Tabrano, inicio, fim, saidaBruta) > 30 * 300, "raw: Tabrano files not read");
                tabrano.bruto.add(ctb);
                Cronometro cp;
                exigir(ExportacaoPelmont::GerarArquivoPelmont(1, inicio, fim, saida), "Pelmont files not written");
                pelmont.medida.add(cp);
                Cronometro cpb;
                exigir(bruto.arquivosDiarios(Bruto::ArquivoDiario::Pelmont, inicio, fim, saidaBruta) > 30 * 300, "raw: Pelmont files not read");
                pelmont.bruto.add(cpb);
                Cronometro cf;
                const auto linhasFin = ExportacaoFinalizadores::Linhas(1, 1, inicio, fim);
                exigir(linhasFin && linhasFin->size() > 30 * 300, "payment-method lines not built");
                QString erro;
                exigir(ArquivoDiario::Gravar(QDir(saida).filePath(QStringLiteral("Finalizadores.csv")), *linhasFin, erro),
                       "payment-method file not written");
                finalizadores.medida.add(cf);
                Cronometro cfb;
                exigir(bruto.arquivoLegal(Bruto::Arquivo::Finalizadores, inicio, fim, QDir(saidaBruta).filePath(QStringLiteral("Finalizadores.csv")))
                           > 30 * 300,
                       "raw: payment-method file not read");
                finalizadores.bruto.add(cfb);
            }
            prompter.relatorio = false;
            registrar(linhas, tabrano);
            registrar(linhas, pelmont);
            registrar(linhas, finalizadores);
        }

        if (parte("fone")) {
            // The delivery terminal's customer look-up by phone over 100,000 customers: the touch
            // look-up's rule (the exact phone first, then the customer of that phone) beside a raw
            // baseline running the same two reads, prepared once.
            {
                FbConnectionParams p;
                p.database = arquivo;
                auto att = FbAttachment::attach(p);
                auto tr = att->startTransaction();
                att->execute(*tr, QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 100000) DO BEGIN "
                                                 "INSERT INTO CADCLIENTE (LOJ_CODIGO, CLI_CODIGO, CLI_NOME, CLI_FONE) VALUES (1, 500000 + :I, "
                                                 "'Cliente ' || :I, '4130' || LPAD(:I, 7, '0')); I = I + 1; END END"));
                tr->commit();
            }
            Linha fone{QStringLiteral("delivery customer look-up by phone, 100,000 customers (within 50 ms)"), {}, {},
                       QStringLiteral("raw: the same two reads (the exact phone, then its customers), prepared once, on a read "
                                      "transaction kept open as the program's auxiliary one is")};
            (void)bruto.clientePorFone(QStringLiteral("41300000001")); // prepares the baseline's statements, untimed
            for (int i = 0; i < 200; ++i) {
                const QString numero = QStringLiteral("4130") + QString::number(1 + r.bounded(100000)).rightJustified(7, QLatin1Char('0'));
                Cronometro c;
                const ConsultaFone::Resposta achado = ConsultaFone::Touch(numero, false);
                fone.medida.add(c);
                exigir(achado.resultado == ConsultaFone::Resultado::Encontrado, "the customer of the phone was not found");
                Cronometro cb;
                exigir(bruto.clientePorFone(numero) > 0, "the raw look-up did not find the customer");
                fone.bruto.add(cb);
            }
            bruto.encerrarLeitura();
            registrar(linhas, fone);
        }

        // Last: the head office's file leaves active only the products it lists, which would change
        // the catalogue under the parts above.
        if (parte("tabelas")) {
            // The head office's product file: 99,999 products (the file's 5-digit code holds no more)
            // in 200 groups with two price levels each, signed as the head office signs it, applied
            // by the product update; beside it the same rows written raw with plain statements.
            TMD &md = *t.md;
            // The store's head-office codes, which the file names. The bench's store has no CADLOJA
            // row of its own unless an earlier part wrote one: an UPDATE alone would leave the file
            // naming a store the database does not have, and the identity check would stop the run.
            exigir(md.ExecutarSQL(QStringLiteral("UPDATE OR INSERT INTO CADLOJA (LOJ_CODIGO, LOJ_RAZAOSOCIAL, LOJ_FANTASIA, LOJ_CODFRSITE, "
                                                 "LOJ_CODLJSITE) VALUES (1, 'Loja de Carga', 'Carga', '045', '123') MATCHING (LOJ_CODIGO)"),
                                  3, TMDDatabase::ibtAuxiliar)
                       == TMDDatabase::rsOk,
                   "store codes not set");
            const int franq = 45, codLoja = 123;
            md.CancelarTransacao(TMDDatabase::ibtPrincipal); // a later read sees the codes just set
            // The exchange folder inside the run's folder (the bench store's settings name none, and
            // an empty one would put the file in whatever folder the bench was started from).
            if (MDIdentity(md).sCFG_PATHSINC.isEmpty())
                MDIdentity(md).sCFG_PATHSINC = QDir(pasta).filePath(QStringLiteral("FECHATO"));
            QString conteudo = QStringLiteral("|IDENTIFICACAO|\r\n        %1 %2 20250101\r\n|GRVENDA|\r\n")
                                   .arg(franq, 9, 10, QLatin1Char('0'))
                                   .arg(codLoja, 9, 10, QLatin1Char('0'));
            for (int g = 1; g <= 200; ++g)
                conteudo += QStringLiteral("%1 Grupo %2\r\n").arg(g, 3, 10, QLatin1Char('0')).arg(g);
            conteudo += QStringLiteral("|PRODUTO|\r\n");
            const int kProdutosArquivo = 99999;
            for (int p = 1; p <= kProdutosArquivo; ++p) {
                QString l(230, QLatin1Char(' '));
                auto por = [&l](int pos, const QString &v) { l.replace(pos - 1, v.size(), v); };
                por(1, QStringLiteral("%1").arg(p, 5, 10, QLatin1Char('0')));
                por(7, QStringLiteral("PRODUTO DA MATRIZ %1").arg(p));
                por(48, QStringLiteral("UN"));
                por(51, QStringLiteral("%1").arg(p % 200 + 1, 3, 10, QLatin1Char('0')));
                por(79, QStringLiteral("NORM "));
                por(98, QStringLiteral("%1").arg(500 + p % 3000, 10, 10, QLatin1Char('0')));
                por(109, QStringLiteral("DOBRO"));
                por(128, QStringLiteral("%1").arg(900 + p % 3000, 10, 10, QLatin1Char('0')));
                conteudo += l + QStringLiteral("\r\n");
            }
            const QString assinado = AssinaturaTabelas::assinar(conteudo);
            const QStringList linhasArquivo = assinado.split(QStringLiteral("\r\n"));
            const QString nome = AtualizacaoTabelas::NomeArquivoProduto(QString::number(franq));
            const QString caminho = QDir(MDIdentity(md).sCFG_PATHSINC).filePath(nome);
            Linha tabelas{QStringLiteral("product update file, 99,999 products x 2 levels, one transaction (within 60 s)"), {}, {},
                          QStringLiteral("raw: the same rows by UPDATE OR INSERT, prepared once, one transaction")};
            for (int i = 0; i < 3; ++i) {
                QDir().mkpath(MDIdentity(md).sCFG_PATHSINC);
                QFile f(caminho);
                exigir(f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(assinado.toLatin1()) > 0, "product file not written");
                f.close();
                Cronometro c;
                const AtualizacaoTabelas::ResultadoProduto r = AtualizacaoTabelas::SincAtuaProduto(md, 1, QString::number(franq), QString::number(codLoja));
                exigir(r.aplicado && r.produtos == kProdutosArquivo, "product file not applied");
                tabelas.medida.add(c);
                Cronometro cb;
                exigir(bruto.atualizarProdutos(linhasArquivo) == kProdutosArquivo, "raw: products not written");
                tabelas.bruto.add(cb);
            }
            registrar(linhas, tabelas);
        }

        out << "\nThe whole table:\n";
        out.flush();
        imprimirTabela(linhas);
    } catch (const FbError &e) {
        std::cerr << "mendro-bench: " << e.message().toStdString() << std::endl;
        return 1;
    } catch (const std::exception &e) {
        std::cerr << "mendro-bench: " << e.what() << std::endl;
        return 1;
    }
    PromptService::instalar(nullptr);
    return 0;
}
