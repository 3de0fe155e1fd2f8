#include "DarumaComum.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSettings>

#include <cstring>

namespace ecfsim {
const char *const MarcaDaBiblioteca = "daruma";
} // namespace ecfsim

namespace daruma {

using ecfsim::impressora;

int codigo(Falha f)
{
    switch (f) {
    case Falha::Nenhuma: return 1;
    case Falha::Desligada: return 0;
    case Falha::Parametro: return -2;
    case Falha::AliquotaDesconhecida: return -3;
    default: return -12;
    }
}

int numeroErro(Falha f)
{
    switch (f) {
    case Falha::SemPapel: return 72;
    case Falha::NaoExecutado: return impressora().reducaoPendente() ? 88 : 78;
    case Falha::CancelamentoNegado: return 90;
    case Falha::CapacidadeLotada: return 48;
    case Falha::AliquotaDesconhecida: return 14;
    case Falha::Parametro: return 1;
    default: return 0;
    }
}

QString textoErro(int numero)
{
    switch (numero) {
    case 0: return QString();
    case 1: return QStringLiteral("Parâmetro inválido.");
    case 14: return QStringLiteral("Alíquota não programada.");
    case 48: return QStringLiteral("Capacidade de programação esgotada.");
    case 72: return QStringLiteral("Impressora sem papel.");
    case 78: return QStringLiteral("Comando não permitido no estado atual do ECF.");
    case 88: return QStringLiteral("Redução Z pendente.");
    case 90: return QStringLiteral("Cancelamento não permitido.");
    default: return QStringLiteral("Erro %1.").arg(numero);
    }
}

QString textoAviso(int numero)
{
    return numero == 1 ? QStringLiteral("Pouco papel.") : QString();
}

QString texto(const char *c)
{
    return c ? QString::fromLatin1(c) : QString();
}

void escrever(char *buffer, const QString &texto)
{
    if (!buffer)
        return;
    const QByteArray b = texto.toLatin1();
    std::memcpy(buffer, b.constData(), size_t(b.size()));
}

int consulta(const std::function<void()> &corpo)
{
    return codigo(impressora().executar(ecfsim::Impressora::Tipo::Consulta, [&] {
        corpo();
        return Falha::Nenhuma;
    }));
}

namespace {
QString arquivoChaves()
{
    return impressora().arquivo(QStringLiteral("framework.ini"));
}
} // namespace

QString lerChave(const QString &secao, const QString &chave, bool *existe)
{
    QSettings s(arquivoChaves(), QSettings::IniFormat);
    const QString k = secao + QLatin1Char('/') + chave;
    if (existe)
        *existe = s.contains(k);
    return s.value(k).toString();
}

void gravarChave(const QString &caminho, const QString &valor)
{
    QString c = caminho;
    c.replace(QLatin1Char('\\'), QLatin1Char('/'));
    QSettings s(arquivoChaves(), QSettings::IniFormat);
    s.setValue(c, valor);
    s.sync();
}

QString pastaArquivos()
{
    QString p = lerChave(QStringLiteral("START"), QStringLiteral("LocalArquivos")).trimmed();
    if (p.isEmpty())
        p = impressora().pasta();
    QDir().mkpath(p);
    return p;
}

bool gravarArquivo(const QString &nome, const QStringList &linhas)
{
    // written under a temporary name and renamed into place: a reader never finds half a file
    QSaveFile f(QDir(pastaArquivos()).filePath(nome));
    if (!f.open(QIODevice::WriteOnly))
        return false;
    for (const QString &l : linhas)
        f.write(l.toLatin1() + "\r\n");
    return f.commit();
}

} // namespace daruma
