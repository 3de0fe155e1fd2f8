#pragma once
// Steps shared by the facade's own files: the central module, messages or error codes, the
// validated call, the record of a legal document and the route of a call.
#include "fiscal/ecf/Untecf_despacho.h"
#include "fiscal/ecf/drivers/DriverECF.h"

#include "core/Currency.h"

#include <QString>
#include <QStringList>

class TMDCore;

namespace Untecf::interno {

// The terminal closes sales unattended: no boxes, error codes instead.
bool autoatendimento();
void liberarEntrada();
void bloquearEntrada();
// Releases input and shows a modal box.
void aviso(const QString &titulo, const QString &texto);
// A line of the terminal's daily log.
void logPDV(const QString &categoria, const QString &texto);
void logECF(int Modelo, const QString &funcao, const QString &texto);
// A legal-register row that could not be written for a printed document: logged.
void registroNaoGravado(int Modelo, const QString &registro, const QString &Tipo);

// The route of an operation; tells the observer when a driver is to be called.
Rota despachar(Operacao op, int Modelo);
// A route to a maker whose driver this build lacks: logged, false.
bool semDriver(Operacao op, const Rota &r);
// An operation no driver of this build serves: the fixed answer, or the log above and false.
bool semChamada(Operacao op, int Modelo);

// The usual call: the fixed answer, or the driver of the model code, or the log of a missing
// driver. A route to the restaurant twin reaches the same driver: the caller picks the twin's
// operation (restaurante()).
template <typename Chamada>
[[nodiscard]] bool chamar(Operacao op, int Modelo, Chamada chamada)
{
    const Rota r = despachar(op, Modelo);
    if (!r.chamar())
        return r.resposta();
    DriverECF *d = DriverPorModelo(Modelo);
    if (!d)
        return semDriver(op, r);
    return chamada(*d);
}

// The operation goes to the restaurant twin of the model's driver.
bool restaurante(Operacao op, int Modelo);

// Waits for the printer (a test may make it instant).
void esperar(int ms);

// Runs ValidarECF for TMD.iECF with the four flags and, while it fails, asks
// "Deseja tentar novamente?"; false when the operator gives up.
[[nodiscard]] bool chamadaValidada(bool ValidarDataMovimento, bool SemEfeito, bool ValidarArquivosZ, bool MenuFiscal);

// After a document the legal rules register: COO read, record opened and finished with the
// printer's date and time.
void registrarDocumento(int Modelo, const QString &Tipo, const QString &GNF = {});
// Finishes the record of the current COO with the printer's date and time.
void finalizarDocumento(int Modelo);

// The coupon's footer, at most 8 lines: the caller's, the ICMS total, the tax burden, the web
// address and the card receipt's reduced copy when it fits.
QStringList RodapeCupom(const QStringList &Mensagem, const QString &DescAcres, const QString &Valor,
                        Currency VlrBruto, const QStringList *RespostaTEF, bool &ImprimiuViaReduzida);

// "1234,56" from digits meaning cents ("123456", "1.234,56"): the file's form of an amount.
QString centavosTexto(const QString &texto, bool *ok = nullptr);
// Cents from a text of digits with or without separators; 0 when none.
qint64 centavos(const QString &texto);

} // namespace Untecf::interno
