// How the school details view writes the record's address and joining date.

type Plain = Record<string, unknown>;

/** Street, city, state and country joined by ", ", leaving out the empty parts. */
export function addressLine(address: unknown): string {
  if (!address || typeof address !== 'object') return '';
  const a = address as Plain;
  return [a.street, a.city, a.state, a.country]
    .map((part) => (typeof part === 'string' ? part.trim() : ''))
    .filter((part) => part !== '')
    .join(', ');
}

const MONTHS = ['Jan', 'Feb', 'Mar', 'Apr', 'May', 'Jun', 'Jul', 'Aug', 'Sep', 'Oct', 'Nov', 'Dec'];

/** "<Mon>, <yyyy>" of the day the school joined, or "" when the date is unknown. */
export function joinedText(dateCreated: unknown): string {
  if (dateCreated === null || dateCreated === undefined || dateCreated === '') return '';
  const numeric = typeof dateCreated === 'string' && /^\d+$/.test(dateCreated);
  const date = new Date(numeric ? Number(dateCreated) : (dateCreated as string | number));
  if (Number.isNaN(date.getTime())) return '';
  return `${MONTHS[date.getMonth()]}, ${date.getFullYear()}`;
}
