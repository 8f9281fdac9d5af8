// A person reference {id, model}; from the server its `id` may carry the populated person.

export interface PersonRef {
  id: unknown;
  model?: unknown;
  firstName?: unknown;
  lastName?: unknown;
}

export function personIdOf(ref: unknown): string | null {
  if (!ref || typeof ref !== 'object') return typeof ref === 'string' && ref ? ref : null;
  const id = (ref as PersonRef).id;
  if (id && typeof id === 'object') {
    const inner = (id as { id?: unknown; _id?: unknown }).id ?? (id as { _id?: unknown })._id;
    return typeof inner === 'string' && inner ? inner : null;
  }
  return typeof id === 'string' && id ? id : null;
}

export function personModelOf(ref: unknown): string {
  const model = ref && typeof ref === 'object' ? (ref as PersonRef).model : null;
  return typeof model === 'string' && model ? model : 'Student';
}

/** The plain {id, model} a mutation or a queued record carries. */
export function plainRef(ref: unknown): { id: string; model: string } | null {
  const id = personIdOf(ref);
  return id ? { id, model: personModelOf(ref) } : null;
}

/** The first and last name carried by the reference or its populated person, if any. */
export function carriedName(ref: unknown): { firstName: string; lastName: string } | null {
  if (!ref || typeof ref !== 'object') return null;
  const own = ref as PersonRef;
  const inner = own.id && typeof own.id === 'object' ? (own.id as PersonRef) : null;
  const first = own.firstName ?? inner?.firstName;
  const last = own.lastName ?? inner?.lastName;
  if (typeof first !== 'string' && typeof last !== 'string') return null;
  return {
    firstName: typeof first === 'string' ? first : '',
    lastName: typeof last === 'string' ? last : '',
  };
}
