// The school record's fee types: the named kinds of payment. The name is the key that amounts,
// payments and invoice lines carry, so screens take names from here and nowhere else.

export interface FeeType {
  name: string;
  isVisible: boolean;
  order: number;
}

const isObject = (v: unknown): v is Record<string, unknown> =>
  !!v && typeof v === 'object' && !Array.isArray(v);

/** Every fee type of a list (the school record's, or a server answer), in its order. */
export function feeTypesIn(list: unknown): FeeType[] {
  return (Array.isArray(list) ? list : [])
    .filter(isObject)
    .filter((t) => typeof t.name === 'string' && t.name !== '')
    .map((t, i) => ({
      name: t.name as string,
      isVisible: t.isVisible !== false,
      order: typeof t.order === 'number' && Number.isFinite(t.order) ? t.order : i,
    }))
    .sort((a, b) => a.order - b.order);
}

/** The fee types that take an amount, in their order. */
export function visibleFeeTypes(school: Record<string, unknown>): FeeType[] {
  return feeTypesIn(school.feeTypes).filter((t) => t.isVisible);
}
