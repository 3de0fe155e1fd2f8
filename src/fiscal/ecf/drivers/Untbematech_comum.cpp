#include "fiscal/ecf/drivers/Untbematech_comum.h"

#include "core/Prompt.h"
#include "core/TMDIdentity.h"
#include "core/log/TMDLogs.h"
#include "core/settings/TMDConfigFiscal.h"
#include "fiscal/ecf/drivers/DriverAmbiente.h"
#include "fiscal/ecf/drivers/Untbematech.h"

namespace Untbematech {

int iRetornoBematech = 0;
char cLetraMFAdicional = ' ';

namespace comum {

bool MFD()
{
    return MDIdentity->dDadosECF.ECF_MFD;
}

int ModeloECF()
{
    return MDIdentity->dDadosECF.ECF_MODELO;
}

int CodigoECF()
{
    return MDIdentity->iECF;
}

bool HomologacaoTEF()
{
    return MDConfigFiscal->gb_SISTHMLGTEF;
}

void DefinirRestaurouErro(bool b)
{
    MDIdentity->bECFRestaurouErro = b;
}

void Log(const QString &rotulo, const QString &texto)
{
    MDLogs->GravarLogECFTXT(QStringLiteral("BEMATECH"), rotulo, texto);
}

QString B(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString Q(const QString &s)
{
    QString t = s;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

bool Resultado(const QString &rotulo, bool r)
{
    Log(rotulo, QStringLiteral("Result = ") + B(r));
    return r;
}

QByteArray A(const QString &s)
{
    return s.toLatin1();
}

QString Buffer(const QByteArray &b)
{
    const int fim = b.indexOf('\0');
    return QString::fromLatin1(fim < 0 ? b : b.left(fim));
}

QByteArray Brancos(int n)
{
    return QByteArray(n > 0 ? n : 0, ' ');
}

QByteArray ComBrancos(const QString &s, int n)
{
    return A(s) + Brancos(n);
}

void *Entrada(const char *nome, const QString &rotulo, bool exibir)
{
    if (void *p = BematechDll.Entrada(nome))
        return p;
    const QString msg = QStringLiteral("Erro ao carregar a Bemafi32.dll [%1:%2]. ")
                            .arg(QLatin1String(nome), BematechDll.MotivoAusencia(nome));
    Log(rotulo, QStringLiteral("ExibirMsgRetorno = ") + B(exibir) + QStringLiteral(" Mensagem: \r") + msg);
    Liberar();
    if (exibir)
        CaixaErro(msg);
    return nullptr;
}

namespace {
void caixa(const QString &titulo, const QString &texto, bool alerta)
{
    PromptMessage m;
    m.titulo = titulo;
    m.texto = texto;
    m.caixaSistema = true;
    m.alerta = alerta;
    PromptService::atual().mensagem(m);
}
} // namespace

void CaixaErro(const QString &texto)
{
    caixa(QStringLiteral("ERRO"), texto, false);
}

void CaixaAviso(const QString &texto)
{
    caixa(QStringLiteral("AVISO"), texto, true);
}

void Liberar()
{
    DriverAmbiente::instancia().BloquearEntrada(false);
}

void Bloquear()
{
    DriverAmbiente::instancia().BloquearEntrada(true);
}

void Dormir(int ms)
{
    DriverAmbiente::instancia().Dormir(ms);
}

void LogMensagem(bool exibir, const QString &mensagem)
{
    Log(QStringLiteral("Bem1_AnalisarRetorno"),
        QStringLiteral("ExibirMsgRetorno = ") + B(exibir) + QStringLiteral(" Mensagem: \r") + mensagem);
}

QString ComSeparadores(const QString &s, QChar sep)
{
    if (s.isEmpty())
        return s;
    QString t = s;
    if (t.size() > 4)
        t.insert(4, sep);
    if (t.size() > 2)
        t.insert(2, sep);
    return t;
}

QString Chamada(const char *nome, const QStringList &args)
{
    if (args.isEmpty())
        return QLatin1String(nome) + QStringLiteral("()");
    return QLatin1String(nome) + QStringLiteral("( ") + args.join(QStringLiteral(", ")) + QStringLiteral(" )");
}

bool Concluir(const QString &rotulo, int retorno, bool exibir)
{
    iRetornoBematech = retorno;
    return Resultado(rotulo, Bem1_AnalisarRetorno(retorno, exibir));
}

bool semArgumento(const QString &rotulo, const char *funcao, bool exibir)
{
    Log(rotulo, Chamada(funcao));
    auto f = entrada<T0>(funcao, rotulo, exibir);
    if (!f)
        return Resultado(rotulo, false);
    return Concluir(rotulo, f(), exibir);
}

bool umTexto(const QString &rotulo, const char *funcao, const QString &a, bool exibir)
{
    Log(rotulo, Chamada(funcao, {Q(a)}));
    auto f = entrada<T1>(funcao, rotulo, exibir);
    if (!f)
        return Resultado(rotulo, false);
    return Concluir(rotulo, f(A(a).constData()), exibir);
}

bool doisTextos(const QString &rotulo, const char *funcao, const QString &a, const QString &b, bool exibir)
{
    Log(rotulo, Chamada(funcao, {Q(a), Q(b)}));
    auto f = entrada<T2>(funcao, rotulo, exibir);
    if (!f)
        return Resultado(rotulo, false);
    return Concluir(rotulo, f(A(a).constData(), A(b).constData()), exibir);
}

bool tresTextos(const QString &rotulo, const char *funcao, const QString &a, const QString &b, const QString &c,
                bool exibir)
{
    Log(rotulo, Chamada(funcao, {Q(a), Q(b), Q(c)}));
    auto f = entrada<T3>(funcao, rotulo, exibir);
    if (!f)
        return Resultado(rotulo, false);
    return Concluir(rotulo, f(A(a).constData(), A(b).constData(), A(c).constData()), exibir);
}

bool lerSaida(const QString &rotulo, const char *funcao, QByteArray buf, const QString &nome, QString &valor,
              bool exibir)
{
    Log(rotulo, Chamada(funcao, {Q(Buffer(buf))}));
    auto f = entrada<TSaida>(funcao, rotulo, exibir);
    if (!f)
        return false;
    iRetornoBematech = f(buf.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, exibir);
    valor = Buffer(buf);
    if (!nome.isEmpty())
        Log(rotulo, nome + QStringLiteral(" = ") + valor);
    return ok;
}

int RelatorioDeNome(const QString &sRel, const QString &nome)
{
    const QString procurado = nome.trimmed().toUpper();
    for (int i = 1; i <= 30; ++i)
        if (sRel.mid(22 * (i - 1) + 4, 17).trimmed().toUpper() == procurado)
            return i;
    return 0;
}

} // namespace comum
} // namespace Untbematech
