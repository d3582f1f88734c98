/**
 * The views of the whole wedding, the table plan and the dashboard's charts, loaded together on
 * first use: one chunk, outside the start-up bundle, instead of two that would share a sliver.
 */
export { GraphiquesTableauDeBord } from './charts/GraphiquesTableauDeBord';
export { EcranPlanTables } from './plan/EcranPlanTables';
export { preparerPlan } from './plan/preparerPlan';
