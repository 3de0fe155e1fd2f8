#include "SimEcf.h"
#include "SimTexto.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QSettings>

#include <cstdio>
#include <mutex>
#include <sys/stat.h>
#include <utility>

namespace ecfsim {

namespace {
std::recursive_mutex &trava()
{
    static std::recursive_mutex m;
    return m;
}
// The emphasis on/off marks each maker's printer takes inside a closing message.
QList<std::pair<QString, QString>> marcasNegrito(const QString &fabricante)
{
    const QString esc(QChar(0x1B));
    const std::pair<QString, QString> escEF{esc + QLatin1Char('E'), esc + QLatin1Char('F')};
    if (fabricante == QLatin1String("bematech") || fabricante == QLatin1String("elgin"))
        return {escEF};
    if (fabricante == QLatin1String("sweda"))
        return {escEF, {QString(QChar(0x16)) + QChar(0xA7), QString(QChar(0x16)) + QChar(0xA6)}};
    if (fabricante == QLatin1String("daruma"))
        return {{QStringLiteral("<b>"), QStringLiteral("</b>")}};
    if (fabricante == QLatin1String("epson"))
        return {{QStringLiteral("<AN>"), QStringLiteral("<DN>")}};
    return {};
}
} // namespace

QString pastaDados()
{
    // As the program finds its own when it names none: MENDRO_DADOS, else "Mendro" in the home
    // folder; never the program's folder, which an installation keeps read-only.
    const QString dados = qEnvironmentVariable("MENDRO_DADOS");
    return dados.isEmpty() ? QDir::home().filePath(QStringLiteral("Mendro")) : dados;
}

Impressora &impressora()
{
    static Impressora i(QString::fromLatin1(MarcaDaBiblioteca));
    return i;
}

Impressora::Impressora(QString fabricante) : fabricante_(std::move(fabricante)) {}

QString Impressora::pasta() const
{
    const QString p = qEnvironmentVariable("MENDRO_ECF_SIM_DIR");
    if (!p.isEmpty())
        return p;
    // The printer of the program's data folder, where the demo's set-up programmed it.
    return QDir(pastaDados()).filePath(QStringLiteral("ecf-sim"));
}

QString pastaSistema()
{
    const QString sistema = qEnvironmentVariable("MENDRO_SYSTEM_DIR");
    if (!sistema.isEmpty())
        return sistema;
    return QDir(pastaDados()).filePath(QStringLiteral("Sistema"));
}

QString Impressora::arquivo(const QString &sufixo) const
{
    return QDir(pasta()).filePath(fabricante_ + QLatin1Char('-') + sufixo);
}

Falha Impressora::executar(Tipo tipo, const std::function<Falha()> &corpo)
{
    std::lock_guard<std::recursive_mutex> lock(trava());
    lerControle();
    carregar();
    if (memoriaIlegivel_)
        return Falha::Desligada; // a printer whose memory cannot be read does not start
    // What a status command or an off-line printer must not keep. The lists inside are shared, so
    // this copy costs nothing until the command changes something.
    const Estado antes = e_;
    Falha f = Falha::Nenhuma;
    if (!c_.ligada)
        f = Falha::Desligada;
    else if (tipo == Tipo::Impressao && c_.papel == Papel::Fim)
        f = Falha::SemPapel;
    else
        f = corpo();
    if (f == Falha::Desligada || tipo == Tipo::Status) {
        // An off-line printer keeps the status of its last command. Nothing of this command is
        // kept (the state stays the one the file holds, without writing it out again).
        e_ = antes;
        return f;
    }
    e_.statusFalha = int(f);
    salvar();
    return f;
}

Impressora::Marca Impressora::marcaArquivo() const
{
    struct stat st;
    if (::stat(QFile::encodeName(arquivo(QStringLiteral("estado.json"))).constData(), &st) != 0)
        return {};
    return {qint64(st.st_ino), qint64(st.st_size), qint64(st.st_mtim.tv_sec), qint64(st.st_mtim.tv_nsec)};
}

void Impressora::carregar()
{
    // Another process (or the other maker library) may change the file between commands: read it
    // again when it is not the file last read or written here.
    const Marca marca = marcaArquivo();
    memoriaIlegivel_ = false;
    if (marca.inode < 0) {
        // No file: a new printer, never used.
        gravado_.clear();
        gravadoMarca_ = {};
        e_ = Estado();
        return;
    }
    if (!gravado_.isEmpty() && marca == gravadoMarca_)
        return;
    gravado_.clear();
    QFile f(arquivo(QStringLiteral("estado.json")));
    QByteArray lido;
    QJsonParseError erro{};
    QJsonDocument d;
    if (f.open(QIODevice::ReadOnly)) {
        lido = f.readAll();
        d = QJsonDocument::fromJson(lido, &erro);
    }
    if (!f.isOpen() || f.error() != QFileDevice::NoError || erro.error != QJsonParseError::NoError || !d.isObject()) {
        // A fiscal memory never forgets its counters: a file that cannot be read is not taken for
        // a new printer (same serial, COO back to 1) nor written over. The printer stays off-line,
        // the file kept as it is, until someone looks into it.
        memoriaIlegivel_ = true;
        e_ = Estado();
        if (!(marca == ilegivelMarca_)) { // said once for each version of the file
            ilegivelMarca_ = marca;
            const QString motivo = !f.isOpen()                                ? f.errorString()
                                   : erro.error != QJsonParseError::NoError ? erro.errorString()
                                                                            : QStringLiteral("não é o estado de uma impressora");
            std::fprintf(stderr, "ecf-sim: estado ilegível em %s (%s); a impressora não inicia.\n", qPrintable(f.fileName()),
                         qPrintable(motivo));
        }
        return;
    }
    gravado_ = lido;
    gravadoMarca_ = marca;
    e_ = Estado::deJson(d.object());
}

void Impressora::salvar()
{
    // Compact: the whole state is written after every command, and a long coupon makes it large.
    const QByteArray dados = QJsonDocument(e_.paraJson()).toJson(QJsonDocument::Compact);
    if (dados == gravado_)
        return; // a query that changed nothing
    QDir().mkpath(pasta());
    // Written whole to a temporary name and renamed over the old one, so a reader never sees half
    // a state. Not forced to the disk on every command: only a power cut could need it, and it
    // cost more than the command itself.
    const QString nome = arquivo(QStringLiteral("estado.json"));
    const QString temporario = nome + QStringLiteral(".novo");
    QFile f(temporario);
    gravado_.clear(); // read it again next time, unless all goes well
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    const bool escrito = f.write(dados) == dados.size() && f.flush();
    f.close();
    if (!escrito || ::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(nome).constData()) != 0) {
        QFile::remove(temporario);
        return;
    }
    gravado_ = dados;
    gravadoMarca_ = marcaArquivo();
}

// ---- controls ----

void Impressora::lerControle()
{
    c_ = Controle();
    const QString nome = arquivo(QStringLiteral("controle.ini"));
    if (!QFile::exists(nome))
        return;
    QSettings s(nome, QSettings::IniFormat);
    const QString papel = s.value(QStringLiteral("papel")).toString();
    c_.papel = papel == QLatin1String("fim") ? Papel::Fim
             : papel == QLatin1String("pouco") ? Papel::Pouco : Papel::Normal;
    c_.ligada = s.value(QStringLiteral("ligada"), QStringLiteral("1")).toString() != QLatin1String("0");
    c_.relogio = QDateTime::fromString(s.value(QStringLiteral("relogio")).toString(), Qt::ISODate);
    c_.relogioEm = QDateTime::fromString(s.value(QStringLiteral("relogio_em")).toString(), Qt::ISODate);
    c_.relogioParado = s.value(QStringLiteral("relogio_parado")).toString() == QLatin1String("1");
    c_.queda = s.value(QStringLiteral("queda")).toString();
    c_.estadoMudo = s.value(QStringLiteral("estado")).toString() == QLatin1String("mudo");
    c_.falhaLeitura = s.value(QStringLiteral("falhar_leitura")).toString();
    c_.crzRegistro = s.value(QStringLiteral("crz_registro"), -1).toInt();
    c_.falha = s.value(QStringLiteral("falha")).toString();
}

void Impressora::salvarControle() const
{
    QDir().mkpath(pasta());
    QSettings s(arquivo(QStringLiteral("controle.ini")), QSettings::IniFormat);
    s.setValue(QStringLiteral("papel"), c_.papel == Papel::Fim ? QStringLiteral("fim")
        : c_.papel == Papel::Pouco ? QStringLiteral("pouco") : QStringLiteral("normal"));
    s.setValue(QStringLiteral("ligada"), c_.ligada ? QStringLiteral("1") : QStringLiteral("0"));
    s.setValue(QStringLiteral("relogio"), c_.relogio.isValid() ? c_.relogio.toString(Qt::ISODate) : QString());
    s.setValue(QStringLiteral("relogio_em"), c_.relogioEm.isValid() ? c_.relogioEm.toString(Qt::ISODate) : QString());
    s.setValue(QStringLiteral("relogio_parado"), c_.relogioParado ? QStringLiteral("1") : QStringLiteral("0"));
    s.setValue(QStringLiteral("queda"), c_.queda);
    s.setValue(QStringLiteral("estado"), c_.estadoMudo ? QStringLiteral("mudo") : QString());
    s.setValue(QStringLiteral("falhar_leitura"), c_.falhaLeitura);
    s.setValue(QStringLiteral("crz_registro"), c_.crzRegistro);
    s.setValue(QStringLiteral("falha"), c_.falha);
    s.sync();
}

bool Impressora::ajustarControle(const QString &chave, const QString &valor)
{
    std::lock_guard<std::recursive_mutex> lock(trava());
    lerControle();
    const QString v = valor.trimmed().toLower();
    if (chave == QLatin1String("papel")) {
        if (v == QLatin1String("fim"))
            c_.papel = Papel::Fim;
        else if (v == QLatin1String("pouco"))
            c_.papel = Papel::Pouco;
        else if (v == QLatin1String("normal"))
            c_.papel = Papel::Normal;
        else
            return false;
    } else if (chave == QLatin1String("ligada")) {
        if (v != QLatin1String("0") && v != QLatin1String("1"))
            return false;
        c_.ligada = v == QLatin1String("1");
    } else if (chave == QLatin1String("relogio") || chave == QLatin1String("relogio_parado")) {
        if (v.isEmpty()) {
            c_.relogio = QDateTime();
            c_.relogioParado = false;
        } else {
            const QDateTime d = QDateTime::fromString(valor.trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            if (!d.isValid())
                return false;
            c_.relogio = d;
            c_.relogioEm = QDateTime::currentDateTime();
            c_.relogioParado = chave == QLatin1String("relogio_parado");
        }
    } else if (chave == QLatin1String("queda")) {
        if (!v.isEmpty() && v != QLatin1String("leiturax") && v != QLatin1String("suprimento"))
            return false;
        c_.queda = v;
    } else if (chave == QLatin1String("estado")) {
        if (!v.isEmpty() && v != QLatin1String("mudo"))
            return false;
        c_.estadoMudo = !v.isEmpty();
    } else if (chave == QLatin1String("falhar_leitura")) {
        c_.falhaLeitura = valor.trimmed();
    } else if (chave == QLatin1String("crz_registro")) {
        int n = -1;
        if (!v.isEmpty() && (!lerInteiro(valor, n) || n < 0))
            return false;
        c_.crzRegistro = v.isEmpty() ? -1 : n;
    } else if (chave == QLatin1String("falha")) {
        if (!v.isEmpty() && v != QLatin1String("gnf"))
            return false;
        c_.falha = v;
    } else if (chave == QLatin1String("apagar")) {
        // a new printer: fiscal memory, roll and detail memory erased
        QFile::remove(arquivo(QStringLiteral("estado.json")));
        QFile::remove(arquivo(QStringLiteral("bobina.txt")));
        QFile::remove(arquivo(QStringLiteral("mfd.txt")));
        c_ = Controle();
    } else {
        // identity as programmed at the printer's intervention
        carregar();
        if (memoriaIlegivel_)
            return false;
        Identidade &id = e_.id;
        QString *campo = chave == QLatin1String("serie") ? &id.serie
                       : chave == QLatin1String("cnpj") ? &id.cnpj
                       : chave == QLatin1String("ie") ? &id.ie
                       : chave == QLatin1String("im") ? &id.im
                       : chave == QLatin1String("razao") ? &id.razao
                       : chave == QLatin1String("fantasia") ? &id.fantasia
                       : chave == QLatin1String("endereco") ? &id.endereco : nullptr;
        int numero = 0;
        if (campo)
            *campo = valor.trimmed();
        else if (chave == QLatin1String("ecf") && lerInteiro(valor, numero))
            id.ecf = numero;
        else if (chave == QLatin1String("usuario") && lerInteiro(valor, numero))
            id.usuario = numero;
        else if (chave == QLatin1String("desconto_issqn"))
            e_.descontoIssqn = v == QLatin1String("1");
        else
            return false;
        salvar();
        return true;
    }
    salvarControle();
    return true;
}

bool Impressora::consumirFalhaLeitura(const QString &nome)
{
    std::lock_guard<std::recursive_mutex> lock(trava());
    lerControle();
    if (c_.falhaLeitura.isEmpty() || c_.falhaLeitura != nome)
        return false;
    c_.falhaLeitura.clear();
    salvarControle();
    return true;
}

bool Impressora::consumirEstadoMudo()
{
    std::lock_guard<std::recursive_mutex> lock(trava());
    lerControle();
    if (!c_.estadoMudo)
        return false;
    c_.estadoMudo = false;
    salvarControle();
    return true;
}

bool Impressora::leituraFalha(const QString &contador)
{
    std::lock_guard<std::recursive_mutex> lock(trava());
    lerControle();
    return c_.falha == contador;
}

QDateTime Impressora::agora() const
{
    QDateTime t = QDateTime::currentDateTime();
    if (c_.relogio.isValid())
        t = c_.relogioParado ? c_.relogio : c_.relogio.addSecs(c_.relogioEm.secsTo(t));
    if (e_.horarioVerao)
        t = t.addSecs(3600);
    return t;
}

bool Impressora::reducaoPendente() const
{
    if (!e_.movimento.isValid())
        return false;
    const QDateTime t = agora();
    const qint64 dias = e_.movimento.daysTo(t.date());
    return dias > 1 || (dias == 1 && t.time() >= QTime(2, 0));
}

Falha Impressora::podeEmitir()
{
    if (reducaoPendente())
        return Falha::NaoExecutado;
    if (e_.movimento.isValid())
        return Falha::Nenhuma;
    const QDate hoje = agora().date();
    const Reducao *z = ultimaReducao();
    if (z && hoje <= z->movimento)
        return Falha::NaoExecutado; // the day was already reduced: blocked until tomorrow
    e_.novoDia(hoje);
    return Falha::Nenhuma;
}

Falha Impressora::iniciarDocumento()
{
    if (documentoAberto())
        return Falha::NaoExecutado;
    if (const Falha f = podeEmitir(); f != Falha::Nenhuma)
        return f;
    encerrarCupomVinculos();
    return Falha::Nenhuma;
}

const Reducao *Impressora::ultimaReducao() const
{
    return e_.memoriaFiscal.isEmpty() ? nullptr : &e_.memoriaFiscal.constLast();
}

int Impressora::formaIndice(const QString &nome) const
{
    const QString n = nome.left(16).trimmed();
    if (n.isEmpty())
        return -1;
    for (int i = 0; i < e_.formas.size(); ++i)
        if (e_.formas[i].nome.compare(n, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Impressora::lerDataFlexivel(const QString &texto, QDate &data) const
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char('/'));
    if (t.size() == 6)
        data = QDate::fromString(t, QStringLiteral("ddMMyy")).addYears(100);
    else if (t.size() == 8)
        data = QDate::fromString(t, QStringLiteral("ddMMyyyy"));
    else
        return false;
    return data.isValid();
}

// ---- paper roll and detail memory ----

void Impressora::imprimir(const QStringList &linhas, int coo)
{
    QDir().mkpath(pasta());
    QFile bobina(arquivo(QStringLiteral("bobina.txt")));
    if (bobina.open(QIODevice::Append | QIODevice::Text)) {
        for (const QString &l : linhas)
            bobina.write(l.toUtf8() + '\n');
    }
    QFile mfd(arquivo(QStringLiteral("mfd.txt")));
    if (mfd.open(QIODevice::Append)) {
        const QString prefixo = digitos(coo, 6) + QLatin1Char(';') + agora().toString(QStringLiteral("yyyyMMdd;HHmmss;"));
        for (const QString &l : linhas)
            mfd.write((prefixo + l).toLatin1() + "\r\n");
    }
}

void Impressora::registrarNaMfd(const QString &registro, int coo)
{
    QFile mfd(arquivo(QStringLiteral("mfd.txt")));
    if (mfd.open(QIODevice::Append))
        mfd.write((digitos(coo, 6) + QLatin1Char(';') + agora().toString(QStringLiteral("yyyyMMdd;HHmmss;"))
                   + QLatin1Char('#') + registro).toLatin1() + "\r\n");
}

void Impressora::cabecalho(int coo, const QString &titulo)
{
    const Identidade &id = e_.id;
    const QDateTime t = agora();
    imprimir({QString(48, QLatin1Char('=')), id.razao.left(48), id.fantasia.left(48), id.endereco.left(48),
              QStringLiteral("CNPJ:%1 IE:%2").arg(id.cnpj, id.ie).left(48),
              QStringLiteral("IM:%1").arg(id.im).left(48), QString(48, QLatin1Char('-')),
              QStringLiteral("%1 %2 COO:%3").arg(t.toString(QStringLiteral("dd/MM/yyyy")),
                  t.toString(QStringLiteral("HH:mm:ss")), digitos(coo, 6)),
              QString(qMax(0, int(48 - titulo.size()) / 2), QLatin1Char(' ')) + titulo.left(48)},
             coo);
}

void Impressora::rodape(int coo)
{
    imprimir({QString(48, QLatin1Char('-')),
              QStringLiteral("ECF:%1 LJ:0001 %2").arg(digitos(e_.id.ecf, 3), fabricante_.toUpper()),
              QStringLiteral("FAB:%1").arg(e_.id.serie), QString()},
             coo);
}

void Impressora::imprimirMensagem(const QString &mensagem, int coo)
{
    // The printer's emphasis marks take no column: the lines are cut from the printing text only.
    // The roll is plain text, so an emphasised line shows as any other.
    QString texto = mensagem;
    for (const auto &[liga, desliga] : marcasNegrito(fabricante_)) {
        texto.remove(liga);
        texto.remove(desliga);
    }
    QStringList linhas;
    for (int p = 0; p < texto.size(); p += 48)
        if (const QString l = texto.mid(p, 48).trimmed(); !l.isEmpty())
            linhas << l;
    imprimir(linhas, coo);
}

int Impressora::comprovanteNaoFiscal(const QStringList &linhas, const QString &titulo)
{
    const int coo = ++e_.coo;
    ++e_.gnf;
    cabecalho(coo, titulo);
    imprimir(QStringList{QStringLiteral("GNF:%1").arg(digitos(e_.gnf, 6))} + linhas, coo);
    return coo;
}

QString Impressora::nomeGrupo(int grupo) const
{
    if (grupo == GrupoSubstituicao)
        return QStringLiteral("F1");
    if (grupo == GrupoIsento)
        return QStringLiteral("I1");
    if (grupo == GrupoNaoIncidencia)
        return QStringLiteral("N1");
    const Aliquota &a = e_.aliquotas.value(grupo);
    return QStringLiteral("%1%2").arg(digitos(grupo + 1, 2), a.iss ? QStringLiteral("S") : QStringLiteral("T"))
           + digitos(a.valor, 4);
}

} // namespace ecfsim
