#pragma once
// The file-exchange card client behind the closing's card hooks and the start-up recovery.
namespace Shell {
void RegistrarTEF();
}
