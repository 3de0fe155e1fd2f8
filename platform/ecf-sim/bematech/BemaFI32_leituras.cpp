// Counters, identity, dates, status and last-reduction entry points of the Bematech stand-in.
#include "BemaComum.h"
#include "SimTexto.h"

using namespace bema;
using ecfsim::digitos;
using ecfsim::impressora;

namespace {
using ecfsim::est;

QString ddmmyy(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"); }
} // namespace

// ---- status ----

SIMECF_EXPORTA int SIMECF_ENTRADA(RetornoImpressora)(int *ack, int *st1, int *st2)
{
    int a = 0, s1 = 0, s2 = 0;
    const int r = codigo(impressora().executar(ecfsim::Impressora::Tipo::Status, [&] {
        status(a, s1, s2);
        return Falha::Nenhuma;
    }));
    if (r == 1) {
        if (ack)
            *ack = a;
        if (st1)
            *st1 = s1;
        if (st2)
            *st2 = s2;
    }
    return r;
}

SIMECF_EXPORTA int SIMECF_ENTRADA(VerificaImpressoraLigada)()
{
    const int r = consulta([] {});
    return r == 0 ? -6 : r;
}

SIMECF_EXPORTA int SIMECF_ENTRADA(AbrePortaSerial)() { return 1; }
SIMECF_EXPORTA int SIMECF_ENTRADA(FechaPortaSerial)() { return 1; }

// ---- counters ----

SIMECF_EXPORTA int SIMECF_ENTRADA(ContadorCupomFiscalMFD)(char *ccf)
{ return consulta([&] { escrever(ccf, digitos(est().ccf, 6)); }); }

// Refused as a bad parameter while the control "falha" is "gnf".
SIMECF_EXPORTA int SIMECF_ENTRADA(NumeroOperacoesNaoFiscais)(char *gnf)
{
    if (impressora().leituraFalha(QStringLiteral("gnf")))
        return -2;
    return consulta([&] { escrever(gnf, digitos(est().gnf, 6)); });
}

SIMECF_EXPORTA int SIMECF_ENTRADA(ContadorRelatoriosGerenciaisMFD)(char *grg)
{ return consulta([&] { escrever(grg, digitos(est().grg, 6)); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(ContadorComprovantesCreditoMFD)(char *cdc)
{ return consulta([&] { escrever(cdc, digitos(est().cdc, 4)); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(NumeroReducoes)(char *crz)
{ return consulta([&] { escrever(crz, digitos(est().crz, 4)); }); }

// Grand total and the day's gross sale: 18 digits, in cents.
SIMECF_EXPORTA int SIMECF_ENTRADA(GrandeTotal)(char *gt)
{ return consulta([&] { escrever(gt, digitos(est().gt, 18)); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(VendaBruta)(char *valor)
{ return consulta([&] { escrever(valor, digitos(est().dia.vendaBruta, 18)); }); }

// ---- identity ----

#ifndef SIMECF_PREFIXO_ELGIN // the Elgin library answers the whole number (Elgin.cpp)
SIMECF_EXPORTA int SIMECF_ENTRADA(NumeroSerie)(char *serie)
{ return consulta([&] { escrever(serie, ecfsim::ajustar(est().id.serie, 15)); }); }
#endif

SIMECF_EXPORTA int SIMECF_ENTRADA(NumeroSerieMFD)(char *serie)
{ return consulta([&] { escrever(serie, ecfsim::ajustar(est().id.serie, 20)); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(VersaoFirmware)(char *versao)
{ return consulta([&] { escrever(versao, ecfsim::ajustar(est().id.firmware, 4)); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(VersaoFirmwareMFD)(char *versao)
{ return consulta([&] { escrever(versao, ecfsim::ajustar(est().id.firmware, 6)); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(NumeroCaixa)(char *numero)
{ return consulta([&] { escrever(numero, digitos(est().id.ecf, 4)); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(NumeroSubstituicoesProprietario)(char *numero)
{ return consulta([&] { escrever(numero, digitos(est().id.usuario, 4)); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(CGC_IE)(char *cgc, char *ie)
{
    return consulta([&] {
        escrever(cgc, ecfsim::ajustar(est().id.cnpj, 18));
        escrever(ie, ecfsim::ajustar(est().id.ie, 15));
    });
}

SIMECF_EXPORTA int SIMECF_ENTRADA(InscricaoMunicipalMFD)(char *im)
{ return consulta([&] { escrever(im, ecfsim::ajustar(est().id.im, 20)); }); }

// The owner's header: the company name between ESC "E" and ESC "F" (emphasised), then the
// trade name and the address; 186 characters.
SIMECF_EXPORTA int SIMECF_ENTRADA(ClicheProprietario)(char *cliche)
{
    return consulta([&] {
        const ecfsim::Identidade &id = est().id;
#ifdef SIMECF_PREFIXO_ECF
        // the Sweda printer answers the owner's lines each ended by a carriage return
        escrever(cliche, ecfsim::ajustar(id.razao.left(48) + QLatin1Char('\r') + id.fantasia.left(48) + QLatin1Char('\r')
                                          + id.endereco + QLatin1Char('\r'), 420));
        return;
#endif
        const QString esc(QChar(27));
        escrever(cliche, ecfsim::ajustar(esc + QLatin1Char('E') + id.razao.left(48) + esc + QLatin1Char('F')
                                          + id.fantasia.left(48) + QLatin1Char(' ') + id.endereco, 186));
    });
}

// Recording dates of the owner and of the basic software ("dd/MM/yyyy HH:mm:ss", 21 characters
// each) and the letter of the additional fiscal memory (blank: none).
SIMECF_EXPORTA int SIMECF_ENTRADA(DataHoraGravacaoUsuarioSWBasicoMFAdicional)(char *dataUsuario,
    char *dataSoftwareBasico, char *letraAdicional)
{
    return consulta([&] {
        const ecfsim::Identidade &id = est().id;
        const QString f = QStringLiteral("dd/MM/yyyy HH:mm:ss");
        escrever(dataUsuario, ecfsim::ajustar(id.gravacaoUsuario.toString(f), 21));
        escrever(dataSoftwareBasico, ecfsim::ajustar(id.gravacaoSoftwareBasico.toString(f), 21));
        if (letraAdicional)
            *letraAdicional = id.letraMF.isEmpty() ? ' ' : id.letraMF.at(0).toLatin1();
    });
}

// Fiscal flags of the detail-memory printers: bit 4 discount on ISSQN allowed.
SIMECF_EXPORTA int SIMECF_ENTRADA(FlagsFiscais3MFD)(int *flag)
{
    return consulta([&] {
        if (flag)
            *flag = est().descontoIssqn ? 16 : 0;
    });
}

// ---- dates ----

SIMECF_EXPORTA int SIMECF_ENTRADA(DataHoraImpressora)(char *data, char *hora)
{
    return consulta([&] {
        const QDateTime t = impressora().agora();
        escrever(data, t.toString(QStringLiteral("ddMMyy")));
        escrever(hora, t.toString(QStringLiteral("HHmmss")));
    });
}

SIMECF_EXPORTA int SIMECF_ENTRADA(DataHoraReducao)(char *data, char *hora)
{
    return consulta([&] {
        const ecfsim::Reducao *z = impressora().ultimaReducao();
        escrever(data, z ? z->emissao.toString(QStringLiteral("ddMMyy")) : QStringLiteral("000000"));
        escrever(hora, z ? z->emissao.toString(QStringLiteral("HHmmss")) : QStringLiteral("000000"));
    });
}

// Movement date of the open fiscal day; "000000" while none is open.
SIMECF_EXPORTA int SIMECF_ENTRADA(DataMovimento)(char *data)
{ return consulta([&] { escrever(data, ddmmyy(est().movimento)); }); }

SIMECF_EXPORTA int SIMECF_ENTRADA(DataMovimentoUltimaReducaoMFD)(char *data)
{
    return consulta([&] {
        const ecfsim::Reducao *z = impressora().ultimaReducao();
        escrever(data, ddmmyy(z ? z->movimento : QDate()));
    });
}
