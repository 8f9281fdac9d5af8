import { analyticsModule } from './analytics/index.js';
import { assignmentsModule } from './assignments/index.js';
import { attendanceModule } from './attendance/index.js';
import { communityModule } from './community/index.js';
import { examsModule } from './exams/index.js';
import { facilitiesModule } from './facilities/index.js';
import { financeModule } from './finance/index.js';
import { gradingModule } from './grading/index.js';
import { lessonsModule } from './lessons/index.js';
import { oversightModule } from './oversight/index.js';
import { platformModule } from './platform/index.js';
import type { ServerModule } from './platform/serverModule.js';
import { questionsModule } from './questions/index.js';
import { reportsModule } from './reports/index.js';
import { settingsModule } from './settings/index.js';
import { setupModule } from './setup/index.js';
import { staffModule } from './staff/index.js';
import { studentsModule } from './students/index.js';
import { timetablesModule } from './timetables/index.js';
import { websiteModule } from './website/index.js';
import { welfareModule } from './welfare/index.js';

/** Every domain of the server, one module each; the server is composed from this list. */
export const SERVER_MODULES: readonly ServerModule[] = [
  platformModule,
  setupModule,
  settingsModule,
  staffModule,
  studentsModule,
  attendanceModule,
  timetablesModule,
  lessonsModule,
  assignmentsModule,
  questionsModule,
  gradingModule,
  examsModule,
  reportsModule,
  financeModule,
  communityModule,
  welfareModule,
  facilitiesModule,
  oversightModule,
  analyticsModule,
  websiteModule,
];
