// The school record's fee types: the kinds of payment and the lines a new fee structure starts
// from. The name is the key that payments and bills store.

type Loose = Record<string, unknown>;

export interface FeeType {
  name: string;
  isVisible?: boolean;
  order?: number;
}

const obj = (v: unknown): Loose =>
  v && typeof v === 'object' && !Array.isArray(v) ? (v as Loose) : {};

/** The fee types that take an amount, in their order. */
export function visibleFeeTypes(school: Loose): FeeType[] {
  const list = Array.isArray(school.feeTypes) ? (school.feeTypes as unknown[]) : [];
  return list
    .map(obj)
    .filter((t) => typeof t.name === 'string' && t.name !== '' && t.isVisible !== false)
    .map((t) => ({
      name: t.name as string,
      isVisible: true,
      order: typeof t.order === 'number' && Number.isFinite(t.order) ? t.order : 0,
    }))
    .sort((a, b) => (a.order ?? 0) - (b.order ?? 0));
}
