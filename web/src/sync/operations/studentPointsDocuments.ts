// What the students' app is tuned by: the points rules and each class's common grade level.
// Read from the network only; the student page reads the points settings with the same fields.
// Here are the ones more than one feature (or a shared screen) sends; each feature keeps its
// own in its api/ folder.

/** The points settings as the settings page writes them and the student page reads them. */
export const GAMIFICATION_SETTINGS_FIELDS = `
  fragment GamificationSettingsFields on GamificationSettings {
    enabled attendancePointsEnabled leaderboardEnabled allowDisplayNames
    disciplinaryHousePointsEnabled shopEnabled stakesEnabled shareFlashcards
    shareRevisionQuestions updatedAt
    rules { rule points defaultPoints dailyCap defaultDailyCap }
  }
`;
