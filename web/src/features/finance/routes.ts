// The finance pages, by the page keys of the route table.
import type { ComponentType } from 'react';
import { StaffFeesScreen } from './delegated/StaffFeesScreen';
import { FinancePage } from './pages/FinancePage';
import { ScholarshipsPage } from './pages/ScholarshipsPage';

export const FINANCE_PAGES = {
  finance: FinancePage,
  scholarships: ScholarshipsPage,
  fees: StaffFeesScreen as ComponentType,
};
