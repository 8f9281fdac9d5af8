// The school oversight pages, by the route table's page keys.
import type { ComponentType } from 'react';
import { ContinuityIncidentPage } from './continuity/ContinuityIncidentPage';
import { ContinuityListPage } from './continuity/ContinuityListPage';
import { ControlRoomPage } from './controlRoom/ControlRoomPage';
import { SchoolMemoryPage } from './memory/SchoolMemoryPage';
import { AccountabilityLedger } from './pages/AccountabilityLedger';

type Page = ComponentType<Record<string, unknown>>;

export const SCHOOL_OVERSIGHT_PAGES: Readonly<Record<string, Page>> = {
  'accountability-ledger': AccountabilityLedger as Page,
  'control-room': ControlRoomPage as Page,
  'school-memory': SchoolMemoryPage as Page,
  'continuity-list': ContinuityListPage as Page,
  'continuity-incident': ContinuityIncidentPage as Page,
};
