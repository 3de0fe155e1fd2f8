// Dates, day state and the last reduction's data of the Bematech driver.
#include "fiscal/ecf/drivers/Untbematech.h"

#include "core/Currency.h"
#include "fiscal/ecf/drivers/Untbematech_comum.h"

#include <QDate>
#include <QFile>
#include <QTextStream>

namespace Untbematech {

using namespace comum;

namespace {

// Reads date and time (6 and 6 characters) as the library wrote them.
bool lerDataHora(const QString &rotulo, const char *funcao, QString &data, QString &hora, bool &chamou)
{
    QByteArray d = Brancos(6), h = Brancos(6);
    Log(rotulo, Chamada(funcao, {Q(Buffer(d)), Q(Buffer(h))}));
    auto f = entrada<TSaida2>(funcao, rotulo);
    chamou = f != nullptr;
    if (!f)
        return false;
    iRetornoBematech = f(d.data(), h.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    data = Buffer(d).trimmed();
    hora = Buffer(h).trimmed();
    return ok;
}

bool dataHora(const QString &rotulo, const char *funcao, QString &sData, QString &sHora)
{
    QString d, h;
    bool chamou = false;
    const bool ok = lerDataHora(rotulo, funcao, d, h, chamou);
    if (chamou) {
        Log(rotulo, QStringLiteral("Data = ") + d + QStringLiteral(" Hora = ") + h);
        sData = ComSeparadores(d, QLatin1Char('/'));
        sHora = ComSeparadores(h, QLatin1Char(':'));
    }
    return Resultado(rotulo, ok);
}

// A register of 14 characters as cents: trimmed, read as a whole number (0 when not numeric).
qint64 centavos(const QString &s)
{
    bool n = false;
    const qint64 v = s.trimmed().toLongLong(&n);
    return n ? v : 0;
}

// Cents written in digits with a comma before the last two (in front when two or fewer).
QString comVirgula(qint64 v)
{
    const QString d = QString::number(v);
    return d.size() <= 2 ? QStringLiteral(",") + d : d.left(d.size() - 2) + QLatin1Char(',') + d.right(2);
}

QDate dataCurta(const QString &ddmmyy)
{
    const QString d = QString(ddmmyy).remove(QLatin1Char('/'));
    if (d.size() != 6)
        return {};
    return QDate(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
}

QString horaComSeparadores(const QString &h)
{
    return h.contains(QLatin1Char(':')) ? h : ComSeparadores(h, QLatin1Char(':'));
}
} // namespace

bool Bem1_DataHoraImpressora(QString &sData, QString &sHora)
{
    return dataHora(QStringLiteral("Bem1_DataHoraImpressora"), "Bematech_FI_DataHoraImpressora", sData, sHora);
}

bool Bem1_DataHoraReducao(QString &sData, QString &sHora)
{
    return dataHora(QStringLiteral("Bem1_DataHoraReducao"), "Bematech_FI_DataHoraReducao", sData, sHora);
}

bool Bem1_DataMovimento(QString &sData)
{
    const QString rotulo = QStringLiteral("Bem1_DataMovimento");
    QByteArray d = Brancos(6);
    Log(rotulo, Chamada("Bematech_FI_DataMovimento", {Q(Buffer(d))}));
    auto f = entrada<TSaida>("Bematech_FI_DataMovimento", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(d.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    const QString v = Buffer(d).trimmed();
    Log(rotulo, QStringLiteral("Data = ") + v);
    if (ok)
        sData = ComSeparadores(v, QLatin1Char('/'));
    return Resultado(rotulo, ok);
}

bool Bem1_DataMovimentoUltimaReducaoMFD(QString &sData)
{
    const QString rotulo = QStringLiteral("Bem1_DataMovimentoUltimaReducaoMFD");
    QByteArray d = ComBrancos(sData, 6);
    Log(rotulo, Chamada("Bematech_FI_DataMovimentoUltimaReducaoMFD", {Q(Buffer(d))}));
    auto f = entrada<TSaida>("Bematech_FI_DataMovimentoUltimaReducaoMFD", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(d.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    Log(rotulo, Chamada("Bematech_FI_DataMovimentoUltimaReducaoMFD", {Q(Buffer(d))}));
    if (ok)
        sData = Buffer(d);
    return Resultado(rotulo, ok);
}

bool Bem1_DadosUltimaReducaoZ(QString &sCOO, QString &sAT, QString &sOPNF, QString &sCRZ, QString &sCRO,
                              QString &sDataMovimento)
{
    const QString rotulo = QStringLiteral("Bem1_DadosUltimaReducaoZ");
    const bool mfd = MFD();
    const char *funcao = mfd ? "Bematech_FI_DadosUltimaReducaoMFD" : "Bematech_FI_DadosUltimaReducao";
    QByteArray buf = Brancos(mfd ? 1278 : 631);
    Log(rotulo, Chamada(funcao, {QStringLiteral("sDados")}));
    auto f = entrada<TSaida>(funcao, rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(buf.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    const QString d = Buffer(buf);
    Log(rotulo, QStringLiteral("sDados = ") + d);
    if (!ok)
        return Resultado(rotulo, false);
    // positions counted from 1 in the layout; mid() counts from 0
    const QString t = d.trimmed();
    if (mfd) {
        sCOO = d.mid(13, 6);
        sCRZ = d.mid(8, 4);
        sCRO = d.mid(3, 4);
        sAT = comVirgula(centavos(d.mid(679, 14)));
        const qint64 opnf = centavos(d.mid(1132, 14)) + centavos(d.mid(1147, 14));
        sOPNF = Currency::fromRaw(opnf * 100).format(QStringLiteral("########0.00"));
        sDataMovimento = ComSeparadores(t.mid(t.size() - 6, 6), QLatin1Char('/'));
    } else {
        sCOO = d.mid(578, 6);
        sCRZ = QStringLiteral("0");
        sCRO = QStringLiteral("0");
        sAT = comVirgula(centavos(d.mid(602, 14)));
        const qint64 opnf = centavos(d.mid(384, 14)) + centavos(d.mid(399, 14));
        sOPNF = Currency::fromRaw(opnf * 100).format(QStringLiteral("########0.00"));
        sDataMovimento = ComSeparadores(t.mid(595, 6), QLatin1Char('/'));
    }
    Log(rotulo, QStringLiteral("COO = ") + sCOO + QStringLiteral(" AT = ") + sAT + QStringLiteral(" OPNF = ") + sOPNF
                    + QStringLiteral(" CRZ = ") + sCRZ + QStringLiteral(" CRO = ") + sCRO
                    + QStringLiteral(" DataMovimento = ") + sDataMovimento);
    return Resultado(rotulo, true);
}

bool Bem1_DadosUltimaReducaoCV0909(QString &sDados)
{
    const QString rotulo = QStringLiteral("Bem1_DadosUltimaReducaoCV0909");
    QByteArray buf = Brancos(879);
    Log(rotulo, Chamada("Bematech_FI_DadosUltimaReducaoCV0909", {QStringLiteral("sDados")}));
    auto f = entrada<TSaida>("Bematech_FI_DadosUltimaReducaoCV0909", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(buf.data());
    const bool ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    if (ok) {
        sDados = Buffer(buf);
        Log(rotulo, QStringLiteral("Dados = ") + sDados);
    }
    return Resultado(rotulo, ok);
}

bool Bem1_RelatorioSintegraMFD(const QString &sArquivo, int iMes, int iAno, bool &PortaAberta)
{
    const QString rotulo = QStringLiteral("Bem1_RelatorioSintegraMFD");
    using TSintegra = int (*)(int, const char *, const char *, const char *, const char *, const char *, const char *,
                              const char *, const char *, const char *, const char *, const char *, const char *, const char *);
    PortaAberta = false;
    Log(rotulo, Chamada("Bematech_FI_AbrePortaSerial"));
    auto abrir = entrada<T0>("Bematech_FI_AbrePortaSerial", rotulo);
    if (!abrir)
        return Resultado(rotulo, false);
    iRetornoBematech = abrir();
    Log(rotulo, QStringLiteral("Retorno = ") + QString::number(iRetornoBematech));
    if (iRetornoBematech != 1)
        return Resultado(rotulo, false);
    PortaAberta = true;
    const QByteArray arquivo = sArquivo.toLocal8Bit(), mes = QByteArray::number(iMes), ano = QByteArray::number(iAno);
    Log(rotulo, Chamada("Bematech_FI_RelatorioSintegraMFD", {QStringLiteral("3"), Q(sArquivo), Q(QString::fromLatin1(mes)),
                                                               Q(QString::fromLatin1(ano))}));
    bool ok = false;
    if (auto f = entrada<TSintegra>("Bematech_FI_RelatorioSintegraMFD", rotulo)) {
        // the library's answer is not what tells: the file it wrote is read by the caller
        iRetornoBematech = f(3, arquivo.constData(), mes.constData(), ano.constData(), "RAZAO SOCIAL", "ENDERECO", "0", "COMPL", "BAIRRO",
                             "CIDADE", "00000-000", "00000000", "00000000", "CONTATO");
        Log(rotulo, QStringLiteral("Retorno = ") + QString::number(iRetornoBematech));
        ok = true;
    }
    Log(rotulo, Chamada("Bematech_FI_FechaPortaSerial"));
    if (auto fechar = entrada<T0>("Bematech_FI_FechaPortaSerial", rotulo))
        fechar();
    return Resultado(rotulo, ok);
}

bool Bem1_VendaBruta(QString &sValor, bool bAnalisarRetorno)
{
    const QString rotulo = QStringLiteral("Bem1_VendaBruta");
    Log(rotulo, QStringLiteral("AnalisarRetorno = ") + B(bAnalisarRetorno));
    QByteArray buf = Brancos(18);
    Log(rotulo, Chamada("Bematech_FI_VendaBruta", {Q(Buffer(buf))}));
    auto f = entrada<TSaida>("Bematech_FI_VendaBruta", rotulo, bAnalisarRetorno);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(buf.data());
    bool ok = true;
    if (bAnalisarRetorno)
        ok = Bem1_AnalisarRetorno(iRetornoBematech, true);
    else
        Log(rotulo, QStringLiteral("Retorno = %1").arg(iRetornoBematech));
    sValor = Buffer(buf);
    return Resultado(rotulo, ok);
}

bool Bem1_ObterVendaBrutaDiariaUltimaRZ(QString &sValor)
{
    const QString rotulo = QStringLiteral("Bem1_ObterVendaBrutaDiariaUltimaRZ");
    Log(rotulo, Chamada("Bematech_FI_MapaResumo"));
    auto f = entrada<T0>("Bematech_FI_MapaResumo", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f();
    if (!Bem1_AnalisarRetorno(iRetornoBematech, true))
        return Resultado(rotulo, false);
    const QString arquivo = Bem1_PathRetorno() + QStringLiteral("Retorno.txt");
    QFile arq(arquivo);
    if (!arq.open(QIODevice::ReadOnly | QIODevice::Text))
        return Resultado(rotulo, false);
    bool achou = false;
    QTextStream in(&arq);
    in.setEncoding(QStringConverter::Latin1);
    while (!in.atEnd()) {
        const QString linha = in.readLine();
        if (linha.left(11).toUpper() == QLatin1String("VENDA BRUTA")) {
            const int p = linha.indexOf(QLatin1Char(':'));
            sValor = p < 0 ? QString() : linha.mid(p + 1).trimmed();
            achou = true;
            break;
        }
    }
    arq.close();
    if (achou) {
        QFile::remove(arquivo);
        Log(rotulo, QStringLiteral("VendaBruta = ") + sValor);
    }
    return Resultado(rotulo, achou);
}

bool Bem1_DiaAberto(bool &bDiaAberto)
{
    const QString rotulo = QStringLiteral("Bem1_DiaAberto");
    bDiaAberto = false;
    QByteArray m = Brancos(6);
    Log(rotulo, Chamada("Bematech_FI_DataMovimento", {Q(Buffer(m))}));
    auto f = entrada<TSaida>("Bematech_FI_DataMovimento", rotulo);
    if (!f)
        return Resultado(rotulo, false);
    iRetornoBematech = f(m.data());
    const bool okMov = Bem1_AnalisarRetorno(iRetornoBematech, true);
    const QString movimento = Buffer(m).trimmed();
    Log(rotulo, QStringLiteral("sDataMovimento = ") + movimento);
    if (!okMov)
        return Resultado(rotulo, false);
    if (movimento == QLatin1String("000000")) {
        Log(rotulo, QStringLiteral("DiaECFAberto = ") + B(bDiaAberto));
        return Resultado(rotulo, true);
    }
    QString data, hora;
    bool chamou = false;
    const bool ok = lerDataHora(rotulo, "Bematech_FI_DataHoraImpressora", data, hora, chamou);
    if (chamou)
        Log(rotulo, QStringLiteral("sDataImp = ") + data + QStringLiteral(" sHoraImp = ") + hora);
    if (ok) {
        if (movimento == data)
            bDiaAberto = true;
        else
            bDiaAberto = horaComSeparadores(hora) <= QLatin1String("02:00:00");
    }
    Log(rotulo, QStringLiteral("DiaECFAberto = ") + B(bDiaAberto));
    return Resultado(rotulo, ok);
}

bool Bem1_ZPendente(bool &bPendente)
{
    const QString rotulo = QStringLiteral("Bem1_ZPendente");
    QString movimento;
    if (!Bem1_DataMovimento(movimento))
        return Resultado(rotulo, false);
    QString data, hora;
    Log(rotulo, QStringLiteral("Bem1_DataHoraImpressora( ") + Q(data) + QStringLiteral(", ") + Q(hora)
                    + QStringLiteral(" )"));
    if (!Bem1_DataHoraImpressora(data, hora))
        return Resultado(rotulo, false);
    bool pendente = false;
    if (movimento != QLatin1String("00/00/00") && movimento != QLatin1String("000000")) {
        const QDate mov = dataCurta(movimento);
        const QDate hoje = dataCurta(data);
        const qint64 d = mov.isValid() && hoje.isValid() ? mov.daysTo(hoje) : 0;
        pendente = d > 1 || (d == 1 && horaComSeparadores(hora) >= QLatin1String("02:00:00"));
    }
    bPendente = pendente;
    Log(rotulo, QStringLiteral("Pendente = ") + B(bPendente));
    return Resultado(rotulo, true);
}

bool Bem1_TipoUltimoDocumento(QString &)
{
    Log(QStringLiteral("Bem1_TipoUltimoDocumento"), QStringLiteral("<Rotina não suportada pelo ECF>"));
    return false;
}

} // namespace Untbematech
