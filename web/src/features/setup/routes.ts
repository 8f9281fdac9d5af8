// The school set-up pages, by the page keys of the route table.
import type { ComponentType } from 'react';
import { SchoolDetails } from './pages/SchoolDetails';
import { SetupWizard } from './pages/SetupWizard';
import { SessionsPage } from './sessions/SessionsPage';
import { SubjectPage } from './subjects/SubjectPage';
import { SubjectsPage } from './subjects/SubjectsPage';

export const SETUP_PAGES = {
  'setup-wizard': SetupWizard,
  'school-details': SchoolDetails as ComponentType,
  sessions: SessionsPage,
  subjects: SubjectsPage,
  subject: SubjectPage,
};
