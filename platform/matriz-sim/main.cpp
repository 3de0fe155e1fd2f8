// The head office's exchange server stand-in: see README.md.
#include "core/U_cipher.h"
#include "core/Untfuncoes_cipher.h"

#include "AssinaturaTabelas.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QThread>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextStream>

#include <zlib.h>

#include <stdexcept>

namespace {

struct Opcoes
{
    QString pasta, usuario, senha, mensagem;
    QString tabelas;        // the update files handed out
    bool adulterar = false; // the product file is changed after it was signed
    int recusar = 0;
    int pausa = 0;          // ms between the steps of a dialogue, to watch the store's window
};

struct Fim : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

QString chaveTroca() { return U_cipher::cipherKey(U_cipher::CipherKey::StrSnh); }

class Conversa
{
public:
    explicit Conversa(QTcpSocket &s) : m_s(s) {}

    QByteArray ler(qint64 n)
    {
        QByteArray b;
        while (b.size() < n) {
            if (m_s.bytesAvailable() == 0 && !m_s.waitForReadyRead(30000))
                throw Fim("cliente calado");
            b += m_s.read(n - b.size());
        }
        return b;
    }
    char byte() { return ler(1).at(0); }
    qint64 inteiro()
    {
        const QByteArray b = ler(4);
        return qint32((quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) | (quint32(quint8(b[2])) << 8) | quint8(b[3]));
    }
    QString linha()
    {
        QByteArray b;
        for (;;) {
            const QByteArray c = ler(1);
            if (c == "\n")
                break;
            b += c;
            if (b.size() > 4096)
                throw Fim("linha longa");
        }
        if (b.endsWith('\r'))
            b.chop(1);
        return QString::fromLatin1(b);
    }
    QString linhaCifrada() { return Untfuncoes::Descriptografar(linha(), chaveTroca()); }
    void escrever(const QByteArray &b)
    {
        m_s.write(b);
        while (m_s.bytesToWrite() > 0)
            if (!m_s.waitForBytesWritten(30000))
                throw Fim("cliente caiu");
    }
    void escreverInteiro(qint64 v)
    {
        const quint32 u = quint32(v);
        const char b[4] = {char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
        escrever(QByteArray(b, 4));
    }
    void escreverCifrado(const QString &t) { escrever(Untfuncoes::Criptografar(t, chaveTroca()).toLatin1() + "\r\n"); }
    void mensagem(const QString &titulo, const QString &texto, int tipo = 0)
    {
        if (texto.isEmpty()) {
            escreverCifrado(QStringLiteral("0"));
            return;
        }
        escreverCifrado(QStringLiteral("1"));
        escreverInteiro(tipo);
        escreverCifrado(titulo);
        escreverCifrado(texto);
    }

private:
    QTcpSocket &m_s;
};

QByteArray compactar(const QByteArray &d)
{
    uLongf tam = compressBound(uLong(d.size()));
    QByteArray s(qsizetype(tam), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(s.data()), &tam, reinterpret_cast<const Bytef *>(d.constData()), uLong(d.size()), 9);
    s.resize(qsizetype(tam));
    return s;
}

QByteArray expandir(const QByteArray &d)
{
    uLongf tam = uLongf(d.size()) * 20 + 1024;
    for (int i = 0; i < 6; ++i, tam *= 4) {
        QByteArray s(qsizetype(tam), Qt::Uninitialized);
        uLongf t = tam;
        const int rc = uncompress(reinterpret_cast<Bytef *>(s.data()), &t, reinterpret_cast<const Bytef *>(d.constData()), uLong(d.size()));
        if (rc == Z_OK) {
            s.resize(qsizetype(t));
            return s;
        }
        if (rc != Z_BUF_ERROR)
            break;
    }
    throw Fim("arquivo corrompido");
}

void registrar(const Opcoes &o, const QString &linha)
{
    QFile f(QDir(o.pasta).filePath(QStringLiteral("registro.txt")));
    if (f.open(QIODevice::Append))
        f.write(linha.toUtf8() + '\n');
}

// The deciphered lines of the movement files kept.
QStringList linhas(const QByteArray &conteudo)
{
    QStringList r;
    for (QByteArray l : conteudo.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (!l.isEmpty())
            r << Untfuncoes::Descriptografar(QString::fromLatin1(l), U_cipher::cipherKey(U_cipher::CipherKey::StringBasica2));
    }
    return r;
}

// Day -> file, over the files kept: a name sent again replaced its first copy.
QMap<QString, QString> diasGuardados(const Opcoes &o)
{
    QMap<QString, QString> dias;
    const QDir d(QDir(o.pasta).filePath(QStringLiteral("recebidos")));
    for (const QString &nome : d.entryList(QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString &l : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n')))
            if (l.startsWith(QLatin1Char('1')) && l.size() > 9)
                dias[l.mid(1, 8)] = nome;
    }
    return dias;
}

// The Z reductions over the files kept: date, serial and manual flag of each "S1" line, as the
// receipt lists them after "<SI>" (a reduction sent again is listed once).
QStringList reducoesGuardadas(const Opcoes &o)
{
    QStringList r;
    const QDir d(QDir(o.pasta).filePath(QStringLiteral("recebidos")));
    for (const QString &nome : d.entryList(QDir::Files, QDir::Name)) {
        QFile f(d.filePath(nome));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        for (const QString &l : QString::fromLatin1(f.readAll()).split(QLatin1Char('\n')))
            if (l.startsWith(QLatin1String("S1")) && l.size() >= 89) {
                const QString e = l.mid(2, 8) + l.mid(10, 20).trimmed() + l.mid(87, 1) + QLatin1Char(',');
                if (!r.contains(e))
                    r << e;
            }
    }
    return r;
}

QString codigo3(const QString &nove)
{
    return QString::number(nove.toLongLong()).rightJustified(3, QLatin1Char('0'));
}

// An update file of the tables folder, as the head office sends it: the product file signed
// (and, with --adulterar, changed afterwards, as a tampered file would be).
QByteArray arquivoTabela(const Opcoes &o, const QString &nome)
{
    QFile f(QDir(o.tabelas).filePath(nome));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray dados = f.readAll();
    if (nome.startsWith(QLatin1String("PRODUTO.")) && !dados.contains("|KEY:")) {
        dados = AssinaturaTabelas::assinar(QString::fromLatin1(dados)).toLatin1();
        if (o.adulterar) {
            const qsizetype i = dados.indexOf("|GRVENDA|");
            for (qsizetype j = i; j >= 0 && j < dados.size(); ++j)
                if (dados[j] >= '0' && dados[j] <= '8') {
                    dados[j] = char(dados[j] + 1);
                    break;
                }
        }
    }
    return dados;
}

// Sends one file: name, size, zlib stream; the store answers 0x07.
void enviarArquivo(Conversa &c, const Opcoes &o, const QString &nome)
{
    const QByteArray z = compactar(arquivoTabela(o, nome));
    c.escreverCifrado(nome);
    c.escreverInteiro(z.size());
    c.escrever(z);
    const char r = c.byte();
    registrar(o, (r == 0x07 ? QStringLiteral("ENVIADO ") : QStringLiteral("RECUSADO PELA LOJA ")) + nome);
    if (o.pausa > 0)
        QThread::msleep(ulong(o.pausa));
}

QStringList arquivosTabela(const Opcoes &o, const QString &mascara)
{
    if (o.tabelas.isEmpty())
        return {};
    return QDir(o.tabelas).entryList({mascara}, QDir::Files, QDir::Name);
}

void atender(QTcpSocket &s, Opcoes &o)
{
    Conversa c(s);
    const QByteArray saudacao = c.ler(10);
    if (saudacao.at(0) != 0x02 || saudacao.mid(2) != "ZMNDRWEB")
        throw Fim("saudação desconhecida");
    const char dialogo = saudacao.at(1);
    if (o.pausa > 0)
        QThread::msleep(ulong(o.pausa));
    c.escrever("#" + Untfuncoes::Criptografar(QStringLiteral("042"), chaveTroca()).toLatin1() + "\r\n");
    if (c.ler(3) != QByteArray("\x05\x07\x09"))
        throw Fim("login mal formado");
    QByteArray cifrado;
    while (!cifrado.endsWith(QByteArray("\x09\x05\x07")))
        cifrado += c.ler(1);
    cifrado.chop(3);
    const QString login = Untfuncoes::Descriptografar(QString::fromLatin1(cifrado), chaveTroca());
    if (login.size() != 55 || login.mid(52, 3) != QLatin1String("042"))
        throw Fim("login mal formado");
    const QString franquia = login.mid(0, 9), loja = login.mid(9, 9);
    const QString usuario = login.mid(18, 15).trimmed(), senha = login.mid(34, 15).trimmed();
    const bool fidelidade = login.at(33) == QLatin1Char('1');
    const bool recibo = login.at(50) == QLatin1Char('1');
    if ((!o.usuario.isEmpty() && usuario != o.usuario) || (!o.senha.isEmpty() && senha != o.senha)) {
        c.escrever(QByteArray(1, 0x06));
        c.mensagem(QStringLiteral("Acesso negado."), QStringLiteral("Usuário ou senha do comunicador inválidos."), 2);
        registrar(o, QStringLiteral("LOGIN RECUSADO ") + usuario);
        return;
    }
    c.escrever(QByteArray(1, 0x07));
    const QString fr3 = codigo3(franquia), lj9 = QString::number(loja.toLongLong()).rightJustified(9, QLatin1Char('0'));
    const QString aliq = QStringLiteral("aliq") + lj9 + QLatin1Char('.') + fr3;
    const QString est = QStringLiteral("est") + lj9 + QLatin1Char('.') + fr3;
    const QStringList promocoes = arquivosTabela(o, QStringLiteral("prm") + lj9 + QStringLiteral("_*.") + fr3);
    if (dialogo == 0x1E) {
        // Products: the product, tax-rate and stock files, each with a message block.
        for (const QString &nome : {QStringLiteral("PRODUTO.") + fr3, aliq, est}) {
            if (arquivosTabela(o, nome).isEmpty()) {
                c.escrever(QByteArray(1, 0x00));
            } else {
                c.escrever(QByteArray(1, 0x07));
                enviarArquivo(c, o, nome);
            }
            c.mensagem({}, {});
        }
        if (fidelidade) {
            for (const QString &nome : promocoes) {
                c.escrever(QByteArray(1, 0x15));
                enviarArquivo(c, o, nome);
            }
            c.escrever(QByteArray(1, 0x00));
        }
        registrar(o, QStringLiteral("TABELAS PRODUTOS"));
        return;
    }
    if (dialogo == 0x20) {
        c.escrever(QByteArray(1, 0x07));
        for (const QString &nome : promocoes) {
            c.escrever(QByteArray(1, 0x15));
            enviarArquivo(c, o, nome);
        }
        c.escrever(QByteArray(1, 0x00));
        c.mensagem(promocoes.isEmpty() ? QStringLiteral("Comunicador.") : QString(),
                   promocoes.isEmpty() ? QStringLiteral("Não há promoções para a loja.") : QString());
        registrar(o, QStringLiteral("TABELAS PROMOCOES"));
        return;
    }
    const qint64 n = c.inteiro();
    for (qint64 i = 0; i < n; ++i) {
        const QString nome = c.linhaCifrada();
        const QByteArray dados = expandir(c.ler(c.inteiro()));
        if (o.recusar > 0) {
            --o.recusar;
            c.escrever(QByteArray(1, 0x06));
            c.escreverCifrado(QStringLiteral("1"));
            c.mensagem(QStringLiteral("Arquivo recusado."), QStringLiteral("Arquivo de movimento recusado. Tente novamente."), 1);
            registrar(o, QStringLiteral("RECUSADO ") + nome);
            return;
        }
        const QDir pasta(QDir(o.pasta).filePath(QStringLiteral("recebidos")));
        QFile f(pasta.filePath(QFileInfo(nome).fileName()));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw Fim("pasta de recebidos");
        f.write(linhas(dados).join(QLatin1Char('\n')).toLatin1() + '\n');
        f.close();
        registrar(o, QStringLiteral("MOVIMENTO ") + nome);
        c.escrever(QByteArray(1, 0x07));
    }
    const QMap<QString, QString> dias = diasGuardados(o);
    {
        QFile f(QDir(o.pasta).filePath(QStringLiteral("dias.txt")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (auto it = dias.cbegin(); it != dias.cend(); ++it)
                f.write((it.key() + QLatin1Char(' ') + it.value() + QLatin1Char('\n')).toLatin1());
    }
    if (recibo) {
        const QString lj3 = codigo3(loja);
        QString l = (fr3 + lj3 + QStringLiteral("RECEBIDO")).leftJustified(fr3.size() + lj3.size() + 11, QLatin1Char(' '))
                  + QStringLiteral("000");
        for (auto it = dias.cbegin(); it != dias.cend(); ++it)
            l += it.key();
        const QStringList reducoes = reducoesGuardadas(o);
        if (!reducoes.isEmpty())
            l += QStringLiteral("<SI>") + reducoes.join(QString());
        c.escreverCifrado(QStringLiteral("SH") + lj3 + fr3 + QStringLiteral(".TXT"));
        const QByteArray z = compactar(l.toLatin1() + "\r\n");
        c.escreverInteiro(z.size());
        c.escrever(z);
        if (c.byte() != 0x07)
            throw Fim("recibo recusado");
    }
    for (const QString &nome : {aliq, est}) {
        if (arquivosTabela(o, nome).isEmpty()) {
            c.escrever(QByteArray(1, 0x00));
        } else {
            c.escrever(QByteArray(1, 0x07));
            enviarArquivo(c, o, nome);
        }
    }
    if (fidelidade) {
        for (const QString &nome : promocoes) {
            c.escrever(QByteArray(1, 0x15));
            enviarArquivo(c, o, nome);
        }
        c.escrever(QByteArray(1, 0x00));
    }
    c.escreverCifrado(QStringLiteral("0")); // no configuration
    const qint64 a = c.inteiro();
    for (qint64 i = 0; i < a; ++i) {
        const QString nome = c.linhaCifrada();
        const QByteArray dados = expandir(c.ler(c.inteiro()));
        QFile f(QDir(QDir(o.pasta).filePath(QStringLiteral("auditoria"))).filePath(QFileInfo(nome).fileName()));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(dados);
        registrar(o, QStringLiteral("AUDITORIA ") + nome);
        c.escrever(QByteArray(1, 0x07));
    }
    c.mensagem(QStringLiteral("Comunicador."), o.mensagem);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.addHelpOption();
    p.addOption({QStringLiteral("porta"), QStringLiteral("TCP port (0: a free one)"), QStringLiteral("n"), QStringLiteral("0")});
    p.addOption({QStringLiteral("pasta"), QStringLiteral("folder of what is received"), QStringLiteral("dir")});
    p.addOption({QStringLiteral("usuario"), QStringLiteral("expected user"), QStringLiteral("u")});
    p.addOption({QStringLiteral("senha"), QStringLiteral("expected password"), QStringLiteral("s")});
    p.addOption({QStringLiteral("recusar"), QStringLiteral("movement files refused first"), QStringLiteral("n"), QStringLiteral("0")});
    p.addOption({QStringLiteral("tabelas"), QStringLiteral("folder of the update files handed out"), QStringLiteral("dir")});
    p.addOption({QStringLiteral("adulterar"), QStringLiteral("change the product file after signing it")});
    p.addOption({QStringLiteral("pausa"), QStringLiteral("milliseconds between the steps of a dialogue"), QStringLiteral("ms"), QStringLiteral("0")});
    p.addOption({QStringLiteral("mensagem"), QStringLiteral("message at the end of each dialogue"), QStringLiteral("texto")});
    p.process(app);
    Opcoes o;
    o.pasta = p.value(QStringLiteral("pasta"));
    o.usuario = p.value(QStringLiteral("usuario"));
    o.senha = p.value(QStringLiteral("senha"));
    o.recusar = p.value(QStringLiteral("recusar")).toInt();
    o.mensagem = p.value(QStringLiteral("mensagem"));
    o.tabelas = p.value(QStringLiteral("tabelas"));
    o.adulterar = p.isSet(QStringLiteral("adulterar"));
    o.pausa = p.value(QStringLiteral("pausa")).toInt();
    if (o.pasta.isEmpty()) {
        QTextStream(stderr) << "matriz-sim: --pasta is required\n";
        return 2;
    }
    QDir().mkpath(QDir(o.pasta).filePath(QStringLiteral("recebidos")));
    QDir().mkpath(QDir(o.pasta).filePath(QStringLiteral("auditoria")));
    QTcpServer servidor;
    if (!servidor.listen(QHostAddress::LocalHost, quint16(p.value(QStringLiteral("porta")).toUInt()))) {
        QTextStream(stderr) << "matriz-sim: " << servidor.errorString() << '\n';
        return 1;
    }
    QObject::connect(&servidor, &QTcpServer::newConnection, [&] {
        while (QTcpSocket *s = servidor.nextPendingConnection()) {
            try {
                atender(*s, o);
            } catch (const Fim &e) {
                registrar(o, QStringLiteral("ERRO ") + QString::fromUtf8(e.what()));
            }
            s->disconnectFromHost();
            if (s->state() != QAbstractSocket::UnconnectedState)
                s->waitForDisconnected(2000);
            s->deleteLater();
        }
    });
    QTextStream saida(stdout);
    saida << "PORTA " << servidor.serverPort() << '\n';
    saida.flush();
    return app.exec();
}
