// The finance pages, by the page keys of the route table.
import { FinancePage } from './pages/FinancePage';
import { ScholarshipsPage } from './pages/ScholarshipsPage';

export const FINANCE_PAGES = {
  finance: FinancePage,
  scholarships: ScholarshipsPage,
};
