// What differs between the administrators' and the teachers' help pages.
import { HELP_FAQ as ADMIN_FAQ } from '../content/adminCatalogue';
import { HELP_QUICK_LINKS } from '../content/quickLinks';
import { HELP_FAQ as TEACHER_FAQ } from '../content/teacherCatalogue';
import { HELP_TOPICS } from '../content/topics';
import type { HelpAudienceConfig } from './HelpPage';

export const ADMIN_HELP: HelpAudienceConfig = {
  catalogue: ADMIN_FAQ,
  topics: HELP_TOPICS.admin,
  quickLinks: HELP_QUICK_LINKS.admin,
  placeholder: 'Search for help, e.g. “report card”, “API key”, “geofencing”…',
  tip: "Tip: Tarven works fully offline. Anything you change syncs automatically once you're back online.",
  contactLine: 'Send a message describing your issue and the Tarven team will get back to you.',
  contactHint: 'This also appears under Settings → Support & Help.',
};

export const TEACHER_HELP: HelpAudienceConfig = {
  catalogue: TEACHER_FAQ,
  topics: HELP_TOPICS.teacher,
  quickLinks: HELP_QUICK_LINKS.teacher,
  placeholder: 'Search for help, e.g. “sign in”, “late submission”…',
  tip: "Tip: most actions in Tarven work offline. Changes sync automatically once you're back online.",
  contactLine: "Send a message describing your issue and we'll get back to you.",
  contactHint: 'You can also use the thumbs-down button on any response to flag an issue to TVH.',
};
