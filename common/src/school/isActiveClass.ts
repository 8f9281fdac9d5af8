// A class whose students have graduated is RETIRED; everything else, a class without a status
// included, still counts as a class of the school.
type Loose = Record<string, unknown> | null | undefined;

export function isActiveClass(cls: Loose): boolean {
  return cls?.status !== 'RETIRED';
}
