// The lines of one student's bill as the fee dialog edits them, and the checks a save makes.

export interface FeeLineDraft {
  description: string;
  amount: string;
}

export interface BillItem {
  description: string;
  amount: number;
}

const isNumber = (text: string) => text.trim() !== '' && Number.isFinite(Number(text));

/** The items to send, or the message that stops the save. */
export function checkedItems(
  lines: readonly FeeLineDraft[],
): { items: BillItem[] } | { error: string } {
  const items: BillItem[] = [];
  for (const line of lines) {
    const name = line.description.trim();
    const hasAmount = isNumber(line.amount);
    if (!name && !hasAmount) continue;
    if (!name) return { error: 'Every line needs a name.' };
    if (!hasAmount || Number(line.amount) < 0) return { error: `Enter an amount for "${name}".` };
    items.push({ description: name, amount: Number(line.amount) });
  }
  return { items };
}

/** The sum of the amounts that read as numbers. */
export function linesTotal(lines: readonly FeeLineDraft[]): number {
  return lines.reduce((sum, l) => sum + (isNumber(l.amount) ? Number(l.amount) : 0), 0);
}
