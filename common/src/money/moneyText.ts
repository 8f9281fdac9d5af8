// Money as the fee and finance screens print it. Amounts are rounded half away from zero at the
// kobo on their decimal text, so 980.125 (stored just under it in binary) reads 980.13.

const MINUS = '−';

function kobo(value: unknown): number {
  const n = typeof value === 'number' && Number.isFinite(value) ? value : Number(value);
  if (!Number.isFinite(n)) return 0;
  // Exponent arithmetic on the text form only holds below the range written with an exponent.
  const abs = Math.abs(n);
  const rounded = abs < 1e15 ? Number(`${Math.round(Number(`${abs}e2`))}e-2`) : abs;
  return n < 0 ? -rounded : rounded;
}

function signed(n: number, body: string): string {
  return n < 0 ? `${MINUS}${body}` : body;
}

/** "₦" and the amount with thousands separators and at most two decimals: ₦12,500, ₦1,250.5. */
export function naira(value: unknown): string {
  const n = kobo(value);
  return signed(n, `₦${Math.abs(n).toLocaleString('en-NG', { maximumFractionDigits: 2 })}`);
}

/** The amount with thousands separators and exactly two decimals, without a sign: 12,500.00. */
export function moneyAmount(value: unknown): string {
  const n = kobo(value);
  const body = Math.abs(n).toLocaleString('en-NG', {
    minimumFractionDigits: 2,
    maximumFractionDigits: 2,
  });
  return signed(n, body);
}
