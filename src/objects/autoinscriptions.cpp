#include "objects/autoinscriptions.h"

#include "foundation/memory.h"

autoinscription* autoinscriptions = nullptr;
int16_t autoinscription_count = 0;

static_assert(sizeof(autoinscription) * autoinscription_max == 864);

void reset_autoinscriptions() {
    release_autoinscriptions();
    autoinscriptions = allocate_array<autoinscription>(autoinscription_max);
}

void release_autoinscriptions() {
    autoinscriptions = release_array(autoinscriptions);
    autoinscription_count = 0;
}
