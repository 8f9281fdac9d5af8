// The server call behind the new-expense form; the saved expense is kept here too.
import { CREATE_EXPENSE } from './financeDocuments';
import { keepServerCopy } from '@/ui/data/keepServerCopy';
import { mutateOrThrow } from '@/ui/data/serverCall';
import { useServerAction } from '@/ui/data/useServerMutation';

export interface NewExpense {
  amount: number;
  category: string;
  description?: string;
  payee?: string;
  /** An ISO date-time. */
  date?: string;
}

export function useCreateExpense(schoolId: string | null) {
  return useServerAction(async (client, expense: NewExpense) => {
    const data = await mutateOrThrow(client, CREATE_EXPENSE, {
      input: { school: schoolId, ...expense },
    });
    const saved = data.createExpense;
    if (saved && typeof saved.id === 'string')
      await keepServerCopy('expenses', {
        id: saved.id,
        schoolId,
        amount: saved.amount ?? expense.amount,
        category: saved.category ?? expense.category,
        description: expense.description ?? null,
        payee: expense.payee ?? null,
        date: expense.date ?? new Date().toISOString(),
      });
    return saved ?? {};
  }, 'Could not record the expense.');
}
