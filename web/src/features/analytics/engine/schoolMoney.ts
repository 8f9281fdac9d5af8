// The school's money as the home panel and the finance section count it: the one definition the
// finance page and the server use too, read through the analytics runner (a failing read counts
// as no rows).
import { readSchoolMoney, type SchoolMoney } from '@/ui/money/schoolMoney';
import type { MoneyBill } from '@tvh/common/money/moneyFigures';
import type { AnalyticsContext } from './context';
import { selectRows } from './runners';

export function loadSchoolMoney(context: AnalyticsContext): Promise<SchoolMoney> {
  return readSchoolMoney(
    (sql, params) => selectRows(context, sql, params),
    context.schoolId ?? '',
    context.now(),
  );
}

/** The bills of the chosen terms (every bill when no term is chosen), as `termFilter` picks. */
export function billsOfPeriod<T extends MoneyBill>(
  context: Pick<AnalyticsContext, 'termIds'>,
  bills: readonly T[],
): T[] {
  const terms = context.termIds;
  return terms === null ? [...bills] : bills.filter((b) => !!b.termId && terms.includes(b.termId));
}
